// SPDX-License-Identifier: GPL-3.0-or-later
#include "pricing/quote_source.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "core/save_file.h"
#include "system/private_file.h"

namespace {

// Reads the user's quote sources and their keys from two text files and turns a source's URL
// template into the address of one request. The sources text is parsed section by section into a
// list plus readable problem lines, and a section must pass the template check to enter the list.
// That check fills in trial values through the ordinary address builder, so both follow the same
// steps. A key is looked up separately by source name and passed to the builder, which leaves it
// out of the text meant for display.
const QString SymbolPlaceholder = QStringLiteral("{symbol}");
const QString DatePlaceholder = QStringLiteral("{date}");
const QString KeyPlaceholder = QStringLiteral("{key}");

// "name = value" lines of a section; the name's letter case does not count.
struct IniLine {
    QString name;
    QString value;
};

// Expects a line already trimmed; an indented "#" would not be recognised otherwise.
bool IsComment(const QString& line) {
    return line.isEmpty() || line.startsWith(u'#') || line.startsWith(u';');
}

std::optional<IniLine> IniLineOf(const QString& line) {
    const qsizetype equals = line.indexOf(u'=');
    if (equals <= 0)
        return std::nullopt;
    return IniLine{line.left(equals).trimmed().toLower(), line.mid(equals + 1).trimmed()};
}

std::optional<QuoteAnswerKind> AnswerKindNamed(const QString& text) {
    const QString name = text.toLower();
    if (name == u"list" || name == u"price-list")
        return QuoteAnswerKind::PriceList;
    if (name == u"history" || name == u"price-history")
        return QuoteAnswerKind::PriceHistory;
    return std::nullopt;
}

// Replaces every occurrence. Percent-encoding yields plain ASCII, so Latin-1 loses nothing, and it
// turns braces into %7B and %7D, so a filled-in value cannot form a new placeholder.
QString Filled(QString text, const QString& placeholder, const QString& value) {
    return text.replace(placeholder, QString::fromLatin1(QUrl::toPercentEncoding(value)));
}

} // namespace

QString QuoteSourcesPath(const QString& homeDir) {
    return JoinPath(homeDir, QLatin1String(QuoteSourcesFileName));
}

QString QuoteKeysPath(const QString& homeDir) {
    return JoinPath(homeDir, QLatin1String(QuoteKeysFileName));
}

// Checks run from the scheme inwards and the first failure is returned. A missing "://" leaves the
// scheme empty and returns early, so the offset arithmetic below it can rely on schemeEnd.
QString QuoteTemplateProblem(const QString& urlTemplate) {
    const qsizetype schemeEnd = urlTemplate.indexOf(QLatin1String("://"));
    const QString scheme = schemeEnd < 0 ? QString() : urlTemplate.left(schemeEnd).toLower();
    if (scheme != u"http" && scheme != u"https")
        return QStringLiteral("the address must begin with http:// or https://");
    const qsizetype authorityStart = schemeEnd + 3;
    qsizetype authorityEnd = urlTemplate.size();
    for (const QChar end : {u'/', u'?', u'#'}) {
        const qsizetype at = urlTemplate.indexOf(end, authorityStart);
        if (at >= 0 && at < authorityEnd)
            authorityEnd = at;
    }
    const QString authority = urlTemplate.mid(authorityStart, authorityEnd - authorityStart);
    if (authority.contains(u'{') || authority.contains(u'}'))
        return QStringLiteral("the host and port must be written out, without {symbol}, {date} "
                              "or {key} in them");
    static const QRegularExpression placeholder(QStringLiteral("\\{([^{}]*)\\}"));
    // Compared with the braces and in exact case, so "{Symbol}" and "{}" are refused too.
    for (auto match = placeholder.globalMatch(urlTemplate); match.hasNext();) {
        const QString name = match.next().captured(0);
        if (name != SymbolPlaceholder && name != DatePlaceholder && name != KeyPlaceholder)
            return QStringLiteral("%1 is not one of {symbol}, {date} and {key}").arg(name);
    }
    if (!urlTemplate.contains(SymbolPlaceholder))
        return QStringLiteral("the address must hold {symbol}");
    // A trial fill with harmless values lets QUrl judge the finished address, since the raw
    // template with its braces is not one. The symbol "A" passes the builder's own symbol test, so
    // url is set here.
    QuoteSource probe;
    probe.urlTemplate = urlTemplate;
    const QuoteAddress address =
        QuoteAddressOf(probe, QStringLiteral("A"), QDate(2000, 1, 1), QStringLiteral("k"));
    if (!address.url.isValid() || address.url.host().isEmpty())
        return QStringLiteral("it is not a whole address with a host");
    return QString();
}

QuoteSourceList ReadQuoteSources(const QByteArray& text) {
    QuoteSourceList list;
    // The section being read, held back until its end because its settings may come in any order.
    struct Section {
        QuoteSource source;
        int line = 0;
        // Needed because source.answers has a default, which cannot be told from a value the user
        // wrote.
        bool hasAnswers = false;
        // Set once a line has already reported a fault that rules the source out; finish then
        // drops it without a second message.
        bool problem = false;
    };
    std::optional<Section> section;
    // Closes the open section, if there is one, adding it to the sources or reporting why not.
    // Testing s.problem first also keeps an unnamed section away from ChooseQuoteSource, where an
    // empty name would match the first source and look like a duplicate.
    const auto finish = [&] {
        if (!section)
            return;
        Section& s = *section;
        const QString where = QStringLiteral("line %1: [%2]").arg(s.line).arg(s.source.name);
        QString problem;
        if (s.problem)
            problem = QString(); // told already
        else if (s.source.urlTemplate.isEmpty())
            problem = QStringLiteral("has no url");
        else if (const QString bad = QuoteTemplateProblem(s.source.urlTemplate); !bad.isEmpty())
            problem = QStringLiteral("url: ") + bad;
        else if (!s.hasAnswers)
            problem = QStringLiteral("does not say what it answers (answers = list or history)");
        else if (ChooseQuoteSource(list, s.source.name))
            problem = QStringLiteral("is a second source of that name");
        if (!problem.isEmpty())
            list.problems.append(where + QLatin1Char(' ') + problem);
        else if (!s.problem)
            list.sources.append(s.source);
        section.reset();
    };
    const QStringList lines = QString::fromUtf8(text).split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        const int number = static_cast<int>(i + 1);
        if (IsComment(line))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            finish();
            // The previous section must be finished first, as this overwrites it.
            section = Section{};
            section->source.name = line.mid(1, line.size() - 2).trimmed();
            section->line = number;
            if (section->source.name.isEmpty()) {
                list.problems.append(QStringLiteral("line %1: a source needs a name").arg(number));
                section->problem = true;
            }
            continue;
        }
        // A line that is no setting, or that comes before the first section, is reported and
        // skipped; the open section can still be accepted.
        const std::optional<IniLine> entry = IniLineOf(line);
        if (!section || !entry) {
            list.problems.append(
                QStringLiteral("line %1: not a [source] or a \"name = value\" line").arg(number));
            continue;
        }
        if (entry->name == u"url") {
            section->source.urlTemplate = entry->value;
        } else if (entry->name == u"answers") {
            if (const std::optional<QuoteAnswerKind> kind = AnswerKindNamed(entry->value)) {
                section->source.answers = *kind;
                section->hasAnswers = true;
            } else {
                list.problems.append(QStringLiteral("line %1: answers must be list or history, "
                                                    "not \"%2\"")
                                         .arg(number)
                                         .arg(entry->value));
                section->problem = true;
            }
        } else if (entry->name == u"timeout") {
            // toInt clears whole for text such as "15s". A bad timeout or request count is
            // reported, but the source stays usable with the value it had, by default 15 seconds
            // and 6 requests.
            bool whole = false;
            const int seconds = entry->value.toInt(&whole);
            if (whole && seconds >= 1 && seconds <= 300)
                section->source.timeoutSeconds = seconds;
            else
                list.problems.append(
                    QStringLiteral("line %1: timeout must be 1 to 300 seconds, not \"%2\"")
                        .arg(number)
                        .arg(entry->value));
        } else if (entry->name == u"requests") {
            bool whole = false;
            const int count = entry->value.toInt(&whole);
            if (whole && count >= 1 && count <= 16)
                section->source.concurrent = count;
            else
                list.problems.append(QStringLiteral("line %1: requests must be 1 to 16, not \"%2\"")
                                         .arg(number)
                                         .arg(entry->value));
        } else if (entry->name == u"key") {
            // A key here would sit in a file anybody may be shown.
            list.problems.append(QStringLiteral("line %1: [%2] keeps its key in %3, not here")
                                     .arg(number)
                                     .arg(section->source.name, QLatin1String(QuoteKeysFileName)));
            section->problem = true;
        } else {
            list.problems.append(
                QStringLiteral("line %1: unknown setting \"%2\"").arg(number).arg(entry->name));
        }
    }
    // No header follows the last section, so it would be lost without this call.
    finish();
    return list;
}

FileResult ReadQuoteSourcesFile(const QString& homeDir, QuoteSourceList& list) {
    // Cleared first, so a missing or unreadable file does not leave sources from an earlier read.
    list = {};
    const QString path = QuoteSourcesPath(homeDir);
    QFile file(path);
    if (!file.exists())
        return FileResult::success();
    if (!file.open(QIODevice::ReadOnly))
        return FileResult::failure(QStringLiteral("%1: %2").arg(path, file.errorString()));
    // A hand-written settings file; far more than this is not one.
    const QByteArray text = file.read(1024 * 1024);
    // A failed read can return the same empty bytes as an empty file; the error state tells them
    // apart.
    if (file.error() != QFileDevice::NoError)
        return FileResult::failure(QStringLiteral("%1: %2").arg(path, file.errorString()));
    list = ReadQuoteSources(text);
    return FileResult::success();
}

// The result points into list, so it holds only while the list exists and its sources are not
// changed.
const QuoteSource* ChooseQuoteSource(const QuoteSourceList& list, const QString& name) {
    for (const QuoteSource& source : list.sources)
        if (name.isEmpty() || source.name == name)
            return &source;
    return nullptr;
}

FileResult ReadQuoteKey(const QString& homeDir, const QString& sourceName, QString& key) {
    // Emptied before anything can fail, so the caller does not go on with an old key. Success with
    // an empty key means none was found.
    key.clear();
    const QString path = QuoteKeysPath(homeDir);
    QByteArray content;
    QString problem;
    switch (ReadPrivateFile(QFile::encodeName(path), content, problem)) {
    case PrivateFileRead::Missing:
        return FileResult::success();
    case PrivateFileRead::Exposed:
        return FileResult::failure(
            QStringLiteral("%1: %2, so its keys are not used (chmod 600 %1)").arg(path, problem));
    case PrivateFileRead::Failed:
        return FileResult::failure(QStringLiteral("%1: %2").arg(path, problem));
    case PrivateFileRead::Read:
        break;
    }
    for (const QString& raw : QString::fromUtf8(content).split(u'\n')) {
        const QString line = raw.trimmed();
        if (IsComment(line))
            continue;
        const qsizetype equals = line.indexOf(u'=');
        // Unlike the setting names, the source name must match in letter case. The first matching
        // line wins, and the key may itself hold "=": "Main = ab==" gives "ab==".
        if (equals > 0 && line.left(equals).trimmed() == sourceName) {
            key = line.mid(equals + 1).trimmed();
            break;
        }
    }
    return FileResult::success();
}

QuoteAddress QuoteAddressOf(const QuoteSource& source, const QString& symbol, const QDate& date,
                            const QString& key) {
    QuoteAddress address;
    const QString trimmed = symbol.trimmed();
    // Dots are not changed by percent-encoding, so ".." would act as a step up the path. "BRK.B"
    // has one dot in five characters and passes.
    if (trimmed.isEmpty() || trimmed.count(u'.') == trimmed.size()) {
        address.problem =
            QStringLiteral("the symbol \"%1\" cannot be put into an address").arg(trimmed);
        return address;
    }
    QString text = Filled(source.urlTemplate, SymbolPlaceholder, trimmed);
    text = Filled(text, DatePlaceholder, date.toString(Qt::ISODate));
    // Taken before the key is filled in; moving it below the next step would put the key into
    // displayed text.
    address.shown = text;
    address.url = QUrl(Filled(text, KeyPlaceholder, key), QUrl::TolerantMode);
    return address;
}

// Returns the template as written, so {key} still stands as a placeholder.
QString ShownTemplate(const QuoteSource& source) {
    return source.urlTemplate;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/file_dialog_patterns.h"

#include <QRegularExpression>

// Letters are the only characters whose lower and upper forms differ, so wildcards, dots and
// digits pass through unchanged: "*.X1" becomes "*.[xX]1".
QString CaseInsensitivePattern(const QString& pattern) {
    QString result;
    bool inSet = false;
    for (QChar c : pattern) {
        // Characters inside a set written by the caller stay as they are.
        if (c == u'[')
            inSet = true;
        else if (c == u']')
            inSet = false;
        const QChar lower = c.toLower();
        const QChar upper = c.toUpper();
        if (!inSet && lower != upper)
            result += u'[' + QString(lower) + QString(upper) + u']';
        else
            result += c;
    }
    return result;
}

QStringList SplitPatterns(const QString& patterns) {
    QStringList result;
    // A run of semicolons and blanks counts as one separator, so a single pattern cannot contain a
    // blank.
    for (const QString& part :
         patterns.split(QRegularExpression(QStringLiteral("[;\\s]+")), Qt::SkipEmptyParts))
        result.append(part);
    return result;
}

QString DialogNameFilter(const QString& description, const QString& patterns) {
    QStringList globs;
    for (const QString& pattern : SplitPatterns(patterns))
        globs.append(CaseInsensitivePattern(pattern));
    // An empty filter shows all files here, whereas MatchesPatterns matches nothing for it.
    if (globs.isEmpty())
        globs.append(QStringLiteral("*"));
    return description + QStringLiteral(" (") + globs.join(u' ') + u')';
}

bool MatchesPatterns(const QString& fileName, const QString& patterns) {
    for (const QString& pattern : SplitPatterns(patterns)) {
        // The converted expression is anchored at both ends, so "*.wat" accepts "X.WAT" but not
        // "x.wat.bak".
        const QRegularExpression glob(
            QRegularExpression::wildcardToRegularExpression(CaseInsensitivePattern(pattern)));
        if (glob.match(fileName).hasMatch())
            return true;
    }
    return false;
}

QString WithDefaultExtension(const QString& path, const QString& defaultExtension) {
    QString extension = defaultExtension;
    if (extension.startsWith(u'.'))
        extension.remove(0, 1);
    // Without a slash the index is -1 and the name is the whole path. Dots in folder names do not
    // count: "/a.b/x" with "Wat" gives "/a.b/x.Wat".
    const qsizetype slash = path.lastIndexOf(u'/');
    const QString name = path.mid(slash + 1);
    if (extension.isEmpty() || name.isEmpty() || name.contains(u'.'))
        return path;
    return path + u'.' + extension;
}

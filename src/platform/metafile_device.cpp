// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/metafile_device.h"

#include <QFont>
#include <QPaintEngine>
#include <QPainterPath>
#include <QTextItem>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include "records/file_fields.h"

namespace {

// Record functions of the format.
enum : quint16 {
    MetaEof = 0x0000,
    MetaSetBkMode = 0x0102,
    MetaSetPolyFillMode = 0x0106,
    MetaSetTextAlign = 0x012E,
    MetaSelectObject = 0x012D,
    MetaDeleteObject = 0x01F0,
    MetaSetBkColor = 0x0201,
    MetaSetTextColor = 0x0209,
    MetaSetWindowOrg = 0x020B,
    MetaSetWindowExt = 0x020C,
    MetaLineTo = 0x0213,
    MetaMoveTo = 0x0214,
    MetaCreatePenIndirect = 0x02FA,
    MetaCreateFontIndirect = 0x02FB,
    MetaCreateBrushIndirect = 0x02FC,
    MetaPolygon = 0x0324,
    MetaPolyline = 0x0325,
    MetaRectangle = 0x041B,
    MetaTextOut = 0x0521,
    MetaPolyPolygon = 0x0538,
};

constexpr quint16 Transparent = 1;
constexpr quint16 Alternate = 1;
constexpr quint16 Winding = 2;
// Qt hands text over with the position of its baseline, so the file is told to measure from there
// too.
constexpr quint16 TextAlignBaseline = 24;
constexpr quint16 PenNull = 5;
constexpr quint16 BrushSolid = 0;
constexpr quint16 BrushNull = 1;
constexpr quint16 BrushHatched = 2;

// Red goes into the lowest byte, the reverse of QRgb, and alpha is dropped: red 255, green 128,
// blue 0 gives 0x0080FF.
quint32 ColourRef(const QColor& colour) {
    const QRgb rgb = colour.rgb();
    return quint32(qRed(rgb)) | quint32(qGreen(rgb)) << 8 | quint32(qBlue(rgb)) << 16;
}

// Rounds to the nearest whole number and holds it within 16 bits, so 40000 becomes 32767 instead
// of wrapping to a negative coordinate.
qint16 Coordinate(double value) {
    return qint16(std::clamp(std::lround(value), -32768L, 32767L));
}

// A coordinate as the 16-bit word the file holds.
quint16 Word(double value) {
    // A negative coordinate keeps its two's complement bits: -1 becomes 0xFFFF.
    return quint16(Coordinate(value));
}

// A pen or brush as the file states it; equal ones are not created twice.
struct PenObject {
    quint16 style = 0;
    qint16 width = 1;
    quint32 colour = 0;
    bool operator==(const PenObject&) const = default;
};
struct BrushObject {
    quint16 style = BrushSolid;
    quint32 colour = 0;
    quint16 hatch = 0;
    bool operator==(const BrushObject&) const = default;
};
struct FontObject {
    qint16 height = 0;
    qint16 weight = 400;
    bool italic = false;
    QByteArray face;
    bool operator==(const FontObject&) const = default;
};

} // namespace

// Turns QPainter's calls into metafile records. updateState only stores Qt's pen, brush and
// transform; a draw method then calls the Select methods, which write an object only if it differs
// from the one now selected, and appends its own record. Records gather in m_records from begin()
// to end(), where Assemble puts the headers in front, since these state totals known only by then.
class MetafileEngine : public QPaintEngine {
public:
    // These features make QPainter hand over untransformed primitives, pattern brushes and whole
    // paths, so the draw methods have to apply m_transform themselves.
    MetafileEngine(QSize size, int dpi)
        : QPaintEngine(PrimitiveTransform | PatternBrush | PainterPaths), m_size(size), m_dpi(dpi) {
    }

    QByteArray Bytes() const { return m_file; }

    // Clears what an earlier painting left. With the optionals empty and the slots at -1, the
    // first pen, brush, font and text colour are written whatever they are.
    bool begin(QPaintDevice*) override {
        m_records.clear();
        m_file.clear();
        m_slots.clear();
        m_maxRecordWords = 3;
        m_maxObjects = 0;
        m_pen.reset();
        m_brush.reset();
        m_font.reset();
        m_textColour.reset();
        m_penSlot = m_brushSlot = m_fontSlot = -1;
        m_fillMode = Alternate;
        Record(MetaSetWindowOrg, {0, 0});
        // Height comes before width: records with single coordinates take their parameters in
        // reverse, y before x. A 1600 by 1200 device writes 1200, 1600.
        Record(MetaSetWindowExt, {Word(m_size.height()), Word(m_size.width())});
        Record(MetaSetBkMode, {Transparent});
        Record(MetaSetTextAlign, {TextAlignBaseline});
        // Must agree with the value m_fillMode was just given, because SetFillMode writes nothing
        // when the mode seems unchanged.
        Record(MetaSetPolyFillMode, {Alternate});
        setActive(true);
        return true;
    }

    bool end() override {
        // Replace deletes each object it supersedes, so at most one pen, one brush and one font
        // are left to delete; a slot of -1 means none was created.
        for (int slot : {m_penSlot, m_brushSlot, m_fontSlot})
            if (slot >= 0)
                Record(MetaDeleteObject, {quint16(slot)});
        // The end record has to be in m_records before Assemble, which counts and copies them.
        Record(MetaEof, {});
        Assemble();
        setActive(false);
        return true;
    }

    void updateState(const QPaintEngineState& changed) override {
        const DirtyFlags dirty = changed.state();
        if (dirty & DirtyPen)
            m_qtPen = changed.pen();
        if (dirty & DirtyBrush)
            m_qtBrush = changed.brush();
        if (dirty & DirtyFont)
            m_qtFont = changed.font();
        if (dirty & DirtyTransform)
            m_transform = changed.transform();
    }

    void drawRects(const QRectF* rects, int count) override {
        for (int i = 0; i < count; ++i) {
            // Translation and scaling keep the sides parallel to the axes; a rotated or sheared
            // rectangle can only be written as a polygon.
            if (m_transform.type() <= QTransform::TxScale) {
                // Normalizing puts top above bottom even for a negative width or height. Unscaled,
                // a rectangle at 10, 20 of 100 by 50 is written as 71, 111, 20, 10.
                const QRectF r = m_transform.mapRect(rects[i]).normalized();
                SelectPen();
                SelectBrush();
                // GDI leaves out the right and bottom edges of a rectangle.
                Record(MetaRectangle,
                       {Word(r.bottom() + 1), Word(r.right() + 1), Word(r.top()), Word(r.left())});
            } else {
                // Left unmapped on purpose, as drawPolygon applies the transform itself.
                const QPolygonF polygon(rects[i]);
                drawPolygon(polygon.constData(), int(polygon.size()), OddEvenMode);
            }
        }
    }

    void drawLines(const QLineF* lines, int count) override {
        // A line without a pen leaves no mark, whereas the filled shapes go on with a null pen
        // because their inside still shows.
        if (m_qtPen.style() == Qt::NoPen)
            return;
        SelectPen();
        for (int i = 0; i < count; ++i) {
            const QPointF from = m_transform.map(lines[i].p1());
            const QPointF to = m_transform.map(lines[i].p2());
            // Sets the current position, from which the line record after it draws.
            Record(MetaMoveTo, {Word(from.y()), Word(from.x())});
            Record(MetaLineTo, {Word(to.y()), Word(to.x())});
        }
    }

    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
        if (count < 2)
            return;
        QList<quint16> words;
        // The number of points leads, then each point as x and y, not reversed as in the records
        // with single coordinates.
        words << quint16(count);
        for (int i = 0; i < count; ++i)
            AddPoint(words, m_transform.map(points[i]));
        SelectPen();
        // A polyline is neither closed nor filled, so brush and fill mode are left alone.
        if (mode == PolylineMode) {
            Record(MetaPolyline, words);
            return;
        }
        SelectBrush();
        // Convex polygons take the alternate mode as well; without self-crossings both modes fill
        // them alike.
        SetFillMode(mode == WindingMode ? Winding : Alternate);
        Record(MetaPolygon, words);
    }

    void drawPath(const QPainterPath& path) override {
        // Flattens curves into straight pieces and applies the transform in the same step, so the
        // points below must not be mapped again.
        const QList<QPolygonF> polygons = path.toSubpathPolygons(m_transform);
        if (polygons.isEmpty())
            return;
        SelectPen();
        // Unfilled subpaths go out one by one as polylines, since a polygon record would close
        // those that are open.
        if (m_qtBrush.style() == Qt::NoBrush) {
            for (const QPolygonF& polygon : polygons) {
                QList<quint16> words;
                words << quint16(polygon.size());
                for (const QPointF& p : polygon)
                    AddPoint(words, p);
                Record(MetaPolyline, words);
            }
            return;
        }
        SelectBrush();
        SetFillMode(path.fillRule() == Qt::WindingFill ? Winding : Alternate);
        // All subpaths share one record so that the fill rule works across them and holes stay
        // open. It holds the number of polygons, the size of each, then all points: for polygons
        // of 4 and 5 points that is 2, 4, 5 and 18 coordinate words.
        QList<quint16> words;
        words << quint16(polygons.size());
        for (const QPolygonF& polygon : polygons)
            words << quint16(polygon.size());
        for (const QPolygonF& polygon : polygons)
            for (const QPointF& p : polygon)
                AddPoint(words, p);
        Record(MetaPolyPolygon, words);
    }

    void drawTextItem(const QPointF& position, const QTextItem& item) override {
        const QString text = item.text();
        if (text.isEmpty())
            return;
        SelectFont(item.font());
        // Qt draws text in the pen's colour, but the format keeps a text colour of its own apart
        // from the pen object.
        const quint32 colour = ColourRef(m_qtPen.color());
        if (m_textColour != colour) {
            Record(MetaSetTextColor, {quint16(colour & 0xFFFF), quint16(colour >> 16)});
            m_textColour = colour;
        }
        QByteArray bytes = EncodeTextField(text, int(text.size()));
        // Taken before the padding, so a reader learns the true number of bytes. The bytes 41 42
        // 43 (hex) give length 3 and, with a zero added, the words 0x4241 and 0x0043.
        const quint16 length = quint16(bytes.size());
        if (bytes.size() % 2)
            bytes.append('\0');
        QList<quint16> words;
        words << length;
        for (qsizetype i = 0; i < bytes.size(); i += 2)
            words << quint16(quint8(bytes[i]) | quint8(bytes[i + 1]) << 8);
        const QPointF at = m_transform.map(position);
        words << Word(at.y()) << Word(at.x());
        Record(MetaTextOut, words);
    }

    // The chart draws no pictures; a picture has no place in this file.
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}

    Type type() const override { return QPaintEngine::User; }

private:
    void Record(quint16 function, const QList<quint16>& parameters) {
        // The size counts itself (two words) and the function (one word), so a record with one
        // parameter is 4 words long. The largest size goes into the file's header.
        const quint32 words = 3 + quint32(parameters.size());
        m_maxRecordWords = std::max(m_maxRecordWords, words);
        AppendDword(m_records, words);
        AppendWord(m_records, function);
        for (quint16 word : parameters)
            AppendWord(m_records, word);
    }

    // Low byte first whatever the host's byte order, as the format demands.
    static void AppendWord(QByteArray& bytes, quint16 word) {
        bytes.append(char(word & 0xFF));
        bytes.append(char(word >> 8));
    }
    static void AppendDword(QByteArray& bytes, quint32 dword) {
        AppendWord(bytes, quint16(dword & 0xFFFF));
        AppendWord(bytes, quint16(dword >> 16));
    }
    static void AddPoint(QList<quint16>& words, const QPointF& p) {
        words << Word(p.x()) << Word(p.y());
    }

    // Objects take the lowest free slot of the object table, as the
    // format's readers number them.
    int NewSlot() {
        // Create records carry no number, so this count has to match the reader's. With pen, brush
        // and font in 0, 1 and 2, a new pen takes 3 and frees 0, and the next new brush takes 0.
        int slot = 0;
        while (slot < m_slots.size() && m_slots[slot])
            ++slot;
        if (slot == m_slots.size())
            m_slots.append(true);
        else
            m_slots[slot] = true;
        // The table never shrinks within a painting, so its size is the highest number of slots in
        // use at once.
        m_maxObjects = std::max(m_maxObjects, int(m_slots.size()));
        return slot;
    }
    // Selects the new object in place of the old one, which is deleted.
    void Replace(int& current, const std::function<void()>& create) {
        // The order matters: the new object exists before it is selected, and the old one is
        // deleted only once it is no longer selected. For a moment both hold a slot, so the new
        // one never gets the old one's number.
        create();
        const int slot = NewSlot();
        Record(MetaSelectObject, {quint16(slot)});
        if (current >= 0) {
            Record(MetaDeleteObject, {quint16(current)});
            m_slots[current] = false;
        }
        current = slot;
    }

    // One factor for pen widths and font heights, the geometric mean of the two axes: scaling by 2
    // and 8 gives 4, a pure rotation gives 1.
    double Scale() const { return std::sqrt(std::abs(m_transform.determinant())); }

    void SelectPen() {
        PenObject pen;
        switch (m_qtPen.style()) {
        case Qt::NoPen:
            pen.style = PenNull;
            break;
        case Qt::DashLine:
            pen.style = 1;
            break;
        case Qt::DotLine:
            pen.style = 2;
            break;
        case Qt::DashDotLine:
            pen.style = 3;
            break;
        case Qt::DashDotDotLine:
            pen.style = 4;
            break;
        // Solid lines, and custom dashes as well, are written as solid.
        default:
            pen.style = 0;
            break;
        }
        // At least one pixel, so Qt's zero-width pen still has a width; a pen of 1.5 at scale 2
        // becomes 3.
        pen.width = qint16(std::max(1L, std::lround(m_qtPen.widthF() * Scale())));
        pen.colour = ColourRef(m_qtPen.color());
        if (m_pen == pen)
            return;
        m_pen = pen;
        Replace(m_penSlot, [&] {
            // The width is stored as the x of a point whose y is unused, hence the zero after it.
            Record(MetaCreatePenIndirect,
                   {pen.style, quint16(pen.width), quint16(0), quint16(pen.colour & 0xFFFF),
                    quint16(pen.colour >> 16)});
        });
    }

    void SelectBrush() {
        BrushObject brush;
        const QColor colour = m_qtBrush.color();
        brush.colour = ColourRef(colour);
        // Blends each channel towards white: pure red at a share of 0.5 keeps full red and gets
        // half green and half blue.
        auto mixed = [&](double share) {
            // A dot pattern of this density, seen from a little way off.
            const QColor white(Qt::white);
            return ColourRef(
                QColor::fromRgbF(float(colour.redF() * share + white.redF() * (1 - share)),
                                 float(colour.greenF() * share + white.greenF() * (1 - share)),
                                 float(colour.blueF() * share + white.blueF() * (1 - share))));
        };
        switch (m_qtBrush.style()) {
        case Qt::NoBrush:
            // The colour is zeroed too, so that empty brushes of different colours compare equal
            // and no new object is written.
            brush = {BrushNull, 0, 0};
            break;
        // The line patterns have hatches of their own, numbered 0 to 5; the transparent background
        // mode set in begin() leaves the gaps between the lines unpainted.
        case Qt::HorPattern:
            brush = {BrushHatched, brush.colour, 0};
            break;
        case Qt::VerPattern:
            brush = {BrushHatched, brush.colour, 1};
            break;
        case Qt::FDiagPattern:
            brush = {BrushHatched, brush.colour, 2};
            break;
        case Qt::BDiagPattern:
            brush = {BrushHatched, brush.colour, 3};
            break;
        case Qt::CrossPattern:
            brush = {BrushHatched, brush.colour, 4};
            break;
        case Qt::DiagCrossPattern:
            brush = {BrushHatched, brush.colour, 5};
            break;
        case Qt::Dense1Pattern:
            brush.colour = mixed(0.94);
            break;
        case Qt::Dense2Pattern:
            brush.colour = mixed(0.88);
            break;
        case Qt::Dense3Pattern:
            brush.colour = mixed(0.63);
            break;
        case Qt::Dense4Pattern:
            brush.colour = mixed(0.5);
            break;
        case Qt::Dense5Pattern:
            brush.colour = mixed(0.37);
            break;
        case Qt::Dense6Pattern:
            brush.colour = mixed(0.12);
            break;
        case Qt::Dense7Pattern:
            brush.colour = mixed(0.06);
            break;
        // Any other style is written as a solid brush in the brush's own colour.
        default:
            break;
        }
        if (m_brush == brush)
            return;
        m_brush = brush;
        Replace(m_brushSlot, [&] {
            Record(MetaCreateBrushIndirect, {brush.style, quint16(brush.colour & 0xFFFF),
                                             quint16(brush.colour >> 16), brush.hatch});
        });
    }

    void SelectFont(const QFont& qtFont) {
        FontObject font;
        // A font set in points has no pixel size (Qt gives -1), so it is converted: 12 points at
        // 96 dots per inch are 16 pixels, and at scale 1 the height becomes -16.
        double pixels =
            qtFont.pixelSize() > 0 ? qtFont.pixelSize() : qtFont.pointSizeF() * m_dpi / 72.0;
        // A negative height asks for the character height, without the
        // leading, as Qt's pixel size means it.
        font.height = qint16(-std::max(1L, std::lround(pixels * Scale())));
        font.weight = qtFont.bold() ? 700 : 400;
        font.italic = qtFont.italic();
        // The file names one of two common Windows faces instead of Qt's family, so fonts that
        // differ only in family may share one object.
        font.face = qtFont.styleHint() == QFont::Monospace ||
                            qtFont.family().contains(QStringLiteral("Mono"), Qt::CaseInsensitive)
                        ? QByteArrayLiteral("Courier New")
                        : QByteArrayLiteral("Arial");
        if (m_font == font)
            return;
        m_font = font;
        Replace(m_fontSlot, [&] {
            // Five words, eight single bytes and a 32-byte face name make 50 bytes, an even
            // number, so the loop that pairs them into 25 words never reads past the end.
            QByteArray logFont;
            for (qint16 value : {font.height, qint16(0), qint16(0), qint16(0), font.weight})
                AppendWord(logFont, quint16(value));
            // Italic, underline, strike-out, character set (ANSI), output and
            // clip precision, quality (proof), pitch and family (variable, swiss).
            logFont.append(char(font.italic ? 1 : 0));
            logFont.append(char(0));
            logFont.append(char(0));
            logFont.append(char(0));
            logFont.append(char(0));
            logFont.append(char(0));
            logFont.append(char(2));
            logFont.append(char(font.face == "Arial" ? 0x22 : 0x31));
            // At most 31 bytes of the name, so that at least one zero ends it within the 32-byte
            // field.
            QByteArray face = font.face.left(31);
            face.append(QByteArray(32 - face.size(), '\0'));
            logFont.append(face);
            QList<quint16> words;
            for (qsizetype i = 0; i < logFont.size(); i += 2)
                words << quint16(quint8(logFont[i]) | quint8(logFont[i + 1]) << 8);
            Record(MetaCreateFontIndirect, words);
        });
    }

    void SetFillMode(quint16 mode) {
        if (m_fillMode == mode)
            return;
        m_fillMode = mode;
        Record(MetaSetPolyFillMode, {mode});
    }

    // Joins the placeable header of 22 bytes, the standard header of 18 bytes and the records, in
    // the order a reader expects.
    void Assemble() {
        QByteArray placeable;
        AppendDword(placeable, 0x9AC6CDD7);
        AppendWord(placeable, 0);
        AppendWord(placeable, 0);
        AppendWord(placeable, 0);
        // The right and bottom of the bounding box, whose left and top are the two zeros before;
        // with the dots per inch after them they give the printed size. 1600 pixels at 96 come to
        // about 16.7 inches.
        AppendWord(placeable, Word(m_size.width()));
        AppendWord(placeable, Word(m_size.height()));
        AppendWord(placeable, quint16(m_dpi));
        AppendDword(placeable, 0);
        // The exclusive or of the ten words written so far; a field added or resized above would
        // change the 20 bytes this loop covers.
        quint16 checksum = 0;
        for (int i = 0; i < 20; i += 2)
            checksum ^= quint16(quint8(placeable[i]) | quint8(placeable[i + 1]) << 8);
        AppendWord(placeable, checksum);

        QByteArray header;
        AppendWord(header, 1);      // a metafile in memory, as files of the kind say
        AppendWord(header, 9);      // header words
        AppendWord(header, 0x0300); // the version with device-independent bitmaps
        // The length in words of this header and the records, without the placeable header: an end
        // record alone (6 bytes) would give 12.
        AppendDword(header, quint32((18 + m_records.size()) / 2));
        AppendWord(header, quint16(m_maxObjects));
        AppendDword(header, m_maxRecordWords);
        AppendWord(header, 0);
        m_file = placeable + header + m_records;
    }

    QSize m_size;
    int m_dpi;
    QByteArray m_records;
    QByteArray m_file;
    // True where the object table's slot is taken; the index is the number that select and delete
    // records use.
    QList<bool> m_slots;
    quint32 m_maxRecordWords = 3;
    int m_maxObjects = 0;
    QPen m_qtPen;
    QBrush m_qtBrush;
    QFont m_qtFont;
    QTransform m_transform;
    // What the file has selected at this point, as opposed to the Qt state above; empty until the
    // first one is written.
    std::optional<PenObject> m_pen;
    std::optional<BrushObject> m_brush;
    std::optional<FontObject> m_font;
    std::optional<quint32> m_textColour;
    int m_penSlot = -1;
    int m_brushSlot = -1;
    int m_fontSlot = -1;
    quint16 m_fillMode = Alternate;
};

// Size and dots per inch are raised to at least 1, as metric() divides by the latter. Both members
// are declared before m_engine and so are ready when it is built from them.
MetafileDevice::MetafileDevice(QSize size, int dotsPerInch)
    : m_size(size.expandedTo(QSize(1, 1))), m_dpi(std::max(1, dotsPerInch)),
      m_engine(std::make_unique<MetafileEngine>(m_size, m_dpi)) {}

// Defined here, where MetafileEngine is complete, because the unique_ptr has to delete it.
MetafileDevice::~MetafileDevice() = default;

// The device keeps ownership; every painter on it gets this same engine.
QPaintEngine* MetafileDevice::paintEngine() const {
    return m_engine.get();
}

// Empty until end() has assembled the file, and emptied again when another painting begins.
QByteArray MetafileDevice::Bytes() const {
    return m_engine->Bytes();
}

int MetafileDevice::metric(PaintDeviceMetric metric) const {
    switch (metric) {
    case PdmWidth:
        return m_size.width();
    case PdmHeight:
        return m_size.height();
    case PdmWidthMM:
        // Pixels to millimetres through the dots per inch: 1600 at 96 give 423.
        return int(std::lround(m_size.width() * 25.4 / m_dpi));
    case PdmHeightMM:
        return int(std::lround(m_size.height() * 25.4 / m_dpi));
    case PdmNumColors:
        return 1 << 24;
    case PdmDepth:
        return 24;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return m_dpi;
    case PdmDevicePixelRatio:
        return 1;
    // Qt asks for the ratio as an integer scaled by a fixed factor, so a ratio of 1 is returned as
    // that factor.
    case PdmDevicePixelRatioScaled:
        return int(devicePixelRatioFScale());
    }
    return 0;
}

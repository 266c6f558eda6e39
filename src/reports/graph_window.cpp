// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/graph_window.h"

#include <QAction>
#include <QActionGroup>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QResizeEvent>
#include <QTimer>

#include "app/program_state.h"
#include "core/save_file.h"
#include "displays/records_view_refresh.h"
#include "platform/metafile_device.h"
#include "platform/platform.h"
#include "platform/printer_check.h"
#include "platform/show_message.h"
#include "widgets/chart_painting.h"
#include "widgets/chart_view.h"
#include "widgets/twips.h"
#include "widgets/window_placement.h"

namespace {

// The window keeps 40 twips off each screen edge, the graph 60 twips off the
// window's inner edges.
constexpr int ScreenMarginTwips = 40;
constexpr int GraphMarginTwips = 60;
// Below these inner sizes the graph keeps its width or height.
constexpr int LeastInnerWidthTwips = 2000;
constexpr int LeastInnerHeightTwips = 1000;

// Pictures for the clipboard and the file when the window has no size yet.
constexpr QSize FallbackPictureSize(1024, 720);

// Copies only what comes from the records: titles, sets, labels and whether points are labelled.
// Type, cluster, colours, statistics and patterns keep the defaults of ChartModel, which Present()
// relies on for a fresh graph and ShowAgain() overwrites with the choices already on screen.
ChartModel ModelOf(const GraphData& data) {
    ChartModel model;
    model.title = GraphTitle(data.kind);
    model.bottomTitle = GraphBottomTitle;
    for (const GraphSet& set : data.sets)
        model.sets.append({set.legend, set.colour, set.values});
    model.labels = data.labels;
    model.labelPoints = data.labelPoints;
    return model;
}

} // namespace

// The menu bar and the chart are created before the resize because resizeEvent() places both of
// them. The record-change hook comes last and calls ShowAgain(), which does nothing until Load()
// has produced a graph with points.
GraphWindow::GraphWindow(ProgramState& state, Platform& platform, QWidget* parent)
    : QDialog(parent), m_state(state), m_platform(platform) {
    setObjectName(QStringLiteral("GraphForm"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    m_menuBar = new QMenuBar(this);
    BuildMenus(m_menuBar);
    m_graph1 = new ChartView(this);
    m_graph1->setObjectName(QStringLiteral("Graph1"));

    const QRect area = ScreenAreaOf(*this);
    const int margin = TwipsToPixels(ScreenMarginTwips);
    resize(area.size() - QSize(margin * 2, margin * 2));
    CentreOnScreen(*this);
    RefreshWhenRecordsChange(*this, m_state.Portfolio, [this] { ShowAgain(); });
}

GraphWindow::~GraphWindow() = default;

// Without a menu the entry goes straight onto the menu bar, as Monochrome, Notepad and Exit do.
// The name is both the object name and the key in m_entries, so it must be unique: a second entry
// of the same name would replace the first in the table. The lambda drops the checked flag that
// triggered() passes.
QAction* GraphWindow::Entry(QMenu* menu, const char* name, const QString& caption,
                            const std::function<void()>& handler) {
    QAction* action = menu ? menu->addAction(caption) : m_menuBar->addAction(caption);
    action->setObjectName(QLatin1String(name));
    connect(action, &QAction::triggered, this, [handler] { handler(); });
    m_entries.insert(QLatin1String(name), action);
    return action;
}

// Fills m_entries and sets m_areaMenu. Present(), SetColours() and SetMonochrome() look entries up
// by these names, so a renamed entry must be renamed there too.
void GraphWindow::BuildMenus(QMenuBar* menuBar) {
    QMenu* type = menuBar->addMenu(QStringLiteral("Graph &Type"));
    type->setObjectName(QStringLiteral("GraphType"));
    QMenu* bar = type->addMenu(QStringLiteral("Bar Graph"));
    bar->setObjectName(QStringLiteral("GBarGraph"));
    Entry(bar, "T2DBarGraph", QStringLiteral("2D Bar Graph"),
          [this] { SetType(ChartType::Bar2D); });
    QMenu* bar3d = bar->addMenu(QStringLiteral("3D BarGraph"));
    bar3d->setObjectName(QStringLiteral("G3DBarGraph"));
    Entry(bar3d, "G3DHCluster", QStringLiteral("Horiz Cluster"),
          [this] { SetType(ChartType::Bar3D, BarCluster::Horizontal); });
    Entry(bar3d, "G3dVCluster", QStringLiteral("Vert Cluster"),
          [this] { SetType(ChartType::Bar3D, BarCluster::Vertical); });
    QMenu* line = type->addMenu(QStringLiteral("Line Graph"));
    line->setObjectName(QStringLiteral("GLineGraph"));
    // Each of the four line entries passes a whole set of statistics, not a change to the current
    // one, so choosing +Mean after +Min/Max drops the best fit and the limits again.
    Entry(line, "GLineStd", QStringLiteral("Std Line Graph"), [this] { SetLineStatistics({}); });
    Entry(line, "GlineMean", QStringLiteral("+Mean"),
          [this] { SetLineStatistics({.mean = true}); });
    Entry(line, "GLineBF", QStringLiteral("+BestFit"),
          [this] { SetLineStatistics({.mean = true, .bestFit = true}); });
    Entry(line, "GLineBFMM", QStringLiteral("+Min/Max"),
          [this] { SetLineStatistics({.mean = true, .bestFit = true, .minMax = true}); });
    m_areaMenu = type->addMenu(QStringLiteral("Area Graph"));
    m_areaMenu->setObjectName(QStringLiteral("GAreaGraph"));
    Entry(m_areaMenu, "GAreaStack", QStringLiteral("Stacked"),
          [this] { SetAreaStyle(AreaStyle::Stacked); });
    Entry(m_areaMenu, "GAreaValue", QStringLiteral("Values"),
          [this] { SetAreaStyle(AreaStyle::Values); });
    Entry(m_areaMenu, "GAreaPercent", QStringLiteral("Percentage"),
          [this] { SetAreaStyle(AreaStyle::Percentage); });

    QMenu* colour = menuBar->addMenu(QStringLiteral("&Color"));
    colour->setObjectName(QStringLiteral("GColor"));
    // An action group is exclusive by default, so ticking one colour entry clears the tick of the
    // others, even across the submenus.
    auto* colours = new QActionGroup(this);
    // The handler keeps the name as a bare pointer and reads it only when the entry is chosen, so
    // the text must outlive the window. String literals and the names in the choice table do.
    auto colourEntry = [&](QMenu* menu, const char* name, const QString& caption) {
        QAction* action =
            Entry(menu, name, caption, [this, name] { SetColours(QLatin1String(name)); });
        action->setCheckable(true);
        colours->addAction(action);
    };
    colourEntry(colour, "GWhite", QStringLiteral("White"));
    colourEntry(colour, "GBlack", QStringLiteral("Black"));
    colourEntry(colour, "GYellow", QStringLiteral("Yellow"));
    colourEntry(colour, "GBrown", QStringLiteral("Brown"));
    QMenu* more = colour->addMenu(QStringLiteral("Color"));
    more->setObjectName(QStringLiteral("GColors"));
    const QList<std::pair<const char*, QString>> shades = {
        {"Blue", QStringLiteral("Blue")},       {"Green", QStringLiteral("Green")},
        {"Cyan", QStringLiteral("Cyan")},       {"Red", QStringLiteral("Red")},
        {"Magenta", QStringLiteral("Magenta")}, {"Gray", QStringLiteral("Gray")},
    };
    for (const auto& [name, caption] : shades) {
        QMenu* shade = more->addMenu(caption);
        shade->setObjectName(u'G' + QLatin1String(name));
        // The tone order fixes the menu order, whatever the order of the table. The entry name is
        // put together from its parts, so Blue and Dark look for GBlueDark; a shade missing from
        // the table gets no entry.
        for (const char* tone : {"Dark", "Light"}) {
            // The entry names live as long as the choice table.
            for (const GraphColourChoice& choice : GraphColourChoices())
                if (QLatin1String(choice.name) == u'G' + QLatin1String(name) + QLatin1String(tone))
                    colourEntry(shade, choice.name, QLatin1String(tone));
        }
    }
    // setChecked() does not emit triggered(), so this tick draws nothing.
    m_entries.value(QStringLiteral("GWhite"))->setChecked(true);

    Entry(nullptr, "MonoGraph", QStringLiteral("&Monochrome"), [this] { SetMonochrome(); });

    QMenu* patterns = menuBar->addMenu(QStringLiteral("P&atterns"));
    patterns->setObjectName(QStringLiteral("GPatterns"));
    Entry(patterns, "GPSolid", QStringLiteral("Solids"), [this] { SetSolidFills(); });
    Entry(patterns, "GPStripes", QStringLiteral("Patterns"), [this] { SetPatterns(); });

    QMenu* print = menuBar->addMenu(QStringLiteral("&Print "));
    print->setObjectName(QStringLiteral("GPrint"));
    Entry(print, "Pmono", QStringLiteral("Monochrome (Hatched)"), [this] { PrintGraph(false); });
    Entry(print, "PColor", QStringLiteral("Color (Solid Fills)"), [this] { PrintGraph(true); });

    QMenu* save = menuBar->addMenu(QStringLiteral("&Save Graph "));
    save->setObjectName(QStringLiteral("GSave"));
    Entry(save, "SClipboard", QStringLiteral("Clipboard"), [this] { CopyToClipboard(); });
    Entry(save, "SFile", QStringLiteral("File"), [this] { SaveToFile(); });

    Entry(nullptr, "Notepad", QStringLiteral("&Notepad"), [this] { OpenNotepad(); });
    Entry(nullptr, "Endit", QStringLiteral("&Exit"), [this] { close(); });
}

// The kind and the selection are stored before building because ShowAgain() repeats the same query
// from them later. The window is hidden on failure but not shown on success; that is left to the
// caller. The pointer returns to normal on both ways out.
bool GraphWindow::Load(GraphKind kind, const RecordSelection& selection) {
    m_kind = kind;
    setWindowTitle(GraphCaption(m_kind));
    m_selection = selection;
    m_data = BuildGraphData(m_kind, GraphRecords(m_state.Portfolio.Reader(), m_state.RecordCount(),
                                                 m_kind, m_selection));
    // The limit is only a notice: the graph is still drawn from the records that were taken.
    if (m_data.limitReached)
        ShowMessage(m_platform, MaxGraphPointsMessage());
    // m_data already holds the empty result here, so a later change of the records finds no points
    // in ShowAgain() and leaves the window alone.
    if (m_data.PointCount() == 0) {
        ShowMessage(m_platform, NoGraphRecordsMessage());
        hide();
        m_platform.SetPointer(Pointer::Normal);
        return false;
    }
    Present();
    m_platform.SetPointer(Pointer::Normal);
    return true;
}

void GraphWindow::Present() {
    // The default presentation: colour, black on white, 3-D bars.
    ChartModel model = ModelOf(m_data);
    Redraw(model);
    // Only the colour entries are checkable, so this loop moves the tick back to White and touches
    // nothing else.
    for (QAction* action : m_entries)
        if (action->isCheckable())
            action->setChecked(action->objectName() == QStringLiteral("GWhite"));
    // SetMonochrome() hides this entry, and the window may be loaded again after that, so it has
    // to be brought back along with the colours.
    m_entries.value(QStringLiteral("MonoGraph"))->setVisible(true);
    // A graph with one set has nothing to cluster or stack, so the vertical cluster and the whole
    // area menu are offered only when there are more sets. The menu is hidden through its
    // menuAction(), the item that stands for it in the parent menu.
    const bool oneSet = m_data.sets.size() == 1;
    m_entries.value(QStringLiteral("G3dVCluster"))->setVisible(!oneSet);
    m_areaMenu->menuAction()->setVisible(!oneSet);
}

void GraphWindow::ShowAgain() {
    if (m_data.PointCount() == 0)
        return; // never built, or refused: nothing is shown to refresh
    // Built aside first, so that m_data is replaced only when there is something to draw. Unlike
    // Load(), this path shows no message, neither for the point limit nor for an empty result.
    GraphData rebuilt =
        BuildGraphData(m_kind, GraphRecords(m_state.Portfolio.Reader(), m_state.RecordCount(),
                                            m_kind, m_selection));
    if (rebuilt.PointCount() == 0) {
        close();
        return;
    }
    m_data = std::move(rebuilt);
    // This refers to the model inside the chart view, so everything wanted from it must be read
    // before Redraw() puts the new model in its place.
    const ChartModel& shown = Model();
    ChartModel model = ModelOf(m_data);
    model.type = shown.type;
    model.cluster = shown.cluster;
    model.areaStyle = shown.areaStyle;
    model.statistics = shown.statistics;
    model.background = shown.background;
    model.foreground = shown.foreground;
    model.colourDisplay = shown.colourDisplay;
    // Patterns go by point, and the number of points may have changed, so the list is made anew
    // instead of copied. With 17 points it runs from 16 to 30 and then 16, 17.
    if (!shown.patterns.isEmpty())
        model.patterns = GraphPointPatterns(model.PointCount());
    Redraw(model);
}

const ChartModel& GraphWindow::Model() const {
    return m_graph1->Model();
}

void GraphWindow::Redraw(const ChartModel& model) {
    m_graph1->SetModel(model);
}

// Like the other setters, this copies the shown model, changes some fields and hands the copy
// back, so the remaining choices survive. A call without a cluster, as for 2D bars, sets the
// cluster back to horizontal.
void GraphWindow::SetType(ChartType type, BarCluster cluster) {
    ChartModel model = Model();
    model.type = type;
    model.cluster = cluster;
    Redraw(model);
}

void GraphWindow::SetLineStatistics(const LineStatistics& statistics) {
    ChartModel model = Model();
    model.type = ChartType::Line;
    model.statistics = statistics;
    // A line graph drops the fill patterns, and they stay dropped when another type is chosen
    // afterwards, until SetPatterns() makes them again.
    model.patterns.clear();
    Redraw(model);
}

void GraphWindow::SetAreaStyle(AreaStyle style) {
    ChartModel model = Model();
    model.type = ChartType::Area;
    model.areaStyle = style;
    Redraw(model);
}

// The name must be that of an entry in the choice table; for an unknown name the loop runs out and
// nothing changes. The tick is set here as well, so a call that does not come from the menu keeps
// the menu in step.
void GraphWindow::SetColours(const QString& entryName) {
    for (const GraphColourChoice& choice : GraphColourChoices()) {
        if (QLatin1String(choice.name) != entryName)
            continue;
        ChartModel model = Model();
        model.background = choice.background;
        model.foreground = choice.text;
        model.colourDisplay = true;
        m_entries.value(entryName)->setChecked(true);
        m_entries.value(QStringLiteral("MonoGraph"))->setVisible(true);
        Redraw(model);
        return;
    }
}

// Background and foreground stay in the model and the colour entry keeps its tick; only the
// display switch and the patterns change. The entry hides itself because choosing a colour is the
// way back.
void GraphWindow::SetMonochrome() {
    ChartModel model = Model();
    model.colourDisplay = false;
    model.patterns.clear();
    m_entries.value(QStringLiteral("MonoGraph"))->setVisible(false);
    Redraw(model);
}

void GraphWindow::SetSolidFills() {
    ChartModel model = Model();
    model.patterns.clear();
    Redraw(model);
}

void GraphWindow::SetPatterns() {
    ChartModel model = Model();
    model.patterns = GraphPointPatterns(model.PointCount());
    Redraw(model);
}

// Both sides must be over 100 pixels, so a chart of 100 by 500 still gives the fallback of 1024 by
// 720.
QSize GraphWindow::PictureSize() const {
    const QSize size = m_graph1->size();
    return size.width() > 100 && size.height() > 100 ? size : FallbackPictureSize;
}

// The colour switch is changed on a copy that is never given to Redraw(), so printing leaves the
// window as it is. A square picture counts as portrait.
void GraphWindow::PrintGraph(bool colour) {
    if (!CheckPrinterReady(m_platform))
        return;
    // The page shows the graph in the window's proportions, as large as
    // the page takes it, inside a border; a graph wider than high prints
    // across the paper.
    ChartModel model = Model();
    model.colourDisplay = colour;
    const QSize picture = PictureSize();
    const PageOrientation orientation =
        picture.width() > picture.height() ? PageOrientation::Landscape : PageOrientation::Portrait;
    PrintPageOrReport(m_platform, windowTitle(), orientation,
                      [model, picture](QPainter& painter, const QRectF& page) {
                          // A picture of 1000 by 500 on a page of 2000 by 1500 becomes 2000 by
                          // 1000, placed at the top left corner of the page.
                          QSizeF size = QSizeF(picture).scaled(page.size(), Qt::KeepAspectRatio);
                          const QRectF area(page.topLeft(), size);
                          PaintChart(painter, area, model);
                          // The border grows with the drawing, so it looks alike at any printer
                          // resolution: 5 units for a width of 3000, and never under 1.
                          QPen border(Qt::black, std::max(1.0, area.width() / 600));
                          painter.setPen(border);
                          painter.setBrush(Qt::NoBrush);
                          painter.drawRect(area);
                      });
}

void GraphWindow::CopyToClipboard() {
    const QSize size = PictureSize();
    // The clipboard takes ownership of this object in setMimeData(), so it must not be deleted
    // here. It offers the same chart as a bitmap and as SVG, and the receiving program picks the
    // form it can use.
    auto* content = new QMimeData;
    content->setImageData(ChartImage(Model(), size));
    content->setData(QStringLiteral("image/svg+xml"), ChartSvg(Model(), size, windowTitle()));
    QGuiApplication::clipboard()->setMimeData(content);
    ShowMessage(m_platform, GraphCopiedMessage());
}

void GraphWindow::SaveToFile() {
    m_platform.SetPointer(Pointer::Hourglass);
    MetafileDevice device(PictureSize());
    QPainter painter(&device);
    PaintChart(painter, QRectF(QPointF(0, 0), QSizeF(PictureSize())), Model());
    // The painter has to finish before the bytes of the device are read, since ending it is what
    // completes the recording.
    painter.end();
    // The name is fixed, so each save goes to the same path.
    const QString path = QDir(m_state.ProgramDir).filePath(GraphFileName);
    const FileResult saved = SaveWholeFile(path, device.Bytes());
    // Restored before the message, so that the user does not answer it under an hourglass.
    m_platform.SetPointer(Pointer::Normal);
    ShowMessage(m_platform,
                saved ? GraphSavedMessage(path) : GraphNotSavedMessage(path, saved.error));
}

void GraphWindow::OpenNotepad() {
    m_platform.SetPointer(Pointer::Hourglass);
    if (m_openNotepad)
        m_openNotepad();
    m_platform.SetPointer(Pointer::Normal);
}

void GraphWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The screen margin holds for the outer frame, which is known once the
    // window manager has framed the window; until then the platform has
    // fitted it with the frame it expects.
    QTimer::singleShot(0, this, [this] { FillScreen(20); });
}

// Equal rectangles mean that no frame has been reported yet. It then looks again every 25 ms, so
// the 20 tries from showEvent() wait about half a second; after that, or once hidden, the window
// keeps its size.
void GraphWindow::FillScreen(int tries) {
    const QRect inner = geometry();
    const QRect framed = frameGeometry();
    if (framed == inner) {
        if (tries > 0 && isVisible())
            QTimer::singleShot(25, this, [this, tries] { FillScreen(tries - 1); });
        return;
    }
    const QRect area = ScreenAreaOf(*this);
    const int margin = TwipsToPixels(ScreenMarginTwips);
    const QRect outer = area.adjusted(margin, margin, -margin, -margin);
    const QMargins frame(inner.left() - framed.left(), inner.top() - framed.top(),
                         framed.right() - inner.right(), framed.bottom() - inner.bottom());
    // resize() sets the inner size while move() places the frame, so the frame's thickness is
    // taken off the size only. With an outer area of 1914 by 1034 and a frame of 8, 30, 8 and 8,
    // the inside becomes 1898 by 996.
    resize(outer.size().shrunkBy(frame));
    move(outer.topLeft());
}

void GraphWindow::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    m_platform.SetPointer(Pointer::Hourglass);
    const int menuHeight = m_menuBar->sizeHint().height();
    m_menuBar->setGeometry(0, 0, width(), menuHeight);
    const QSize inner(width(), height() - menuHeight);
    const int margin = TwipsToPixels(GraphMarginTwips);
    // Starting from the present geometry is what lets the chart keep its width or height in a very
    // small window: only the position is always set. With an inner width of 800 and a margin of 4
    // the chart is 792 wide.
    QRect chart = m_graph1->geometry();
    chart.moveTopLeft(QPoint(margin, menuHeight + margin));
    if (PixelsToTwips(inner.width()) > LeastInnerWidthTwips)
        chart.setWidth(inner.width() - margin * 2);
    if (PixelsToTwips(inner.height()) > LeastInnerHeightTwips)
        chart.setHeight(inner.height() - margin * 2);
    m_graph1->setGeometry(chart);
    m_platform.SetPointer(Pointer::Normal);
}

#include "record_display_window.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "app/program_state.h"
#include "platform/button_3d.h"
#include "platform/platform.h"
#include "platform/printer_check.h"
#include "platform/scroll_bar_3d.h"
#include "platform/show_message.h"
#include "platform/twips.h"
#include "platform/window_controls.h"
#include "platform/window_placement.h"
#include "records/day_numbers.h"
#include "records/record_display_figures.h"

DRForm::DRForm(ProgramState& state, Platform& platform, QWidget* parent)
    : QDialog(parent), m_state(state), m_platform(platform) {
    setObjectName(QStringLiteral("DRForm"));
    setModal(true);
    BuildControls();
}

DRForm::~DRForm() = default;

void DRForm::BuildControls() {
    m_sName = ValueLabel("SName", this, 1600);
    m_nShares = ValueLabel("Nshares", this, 1600);
    m_datePur = ValueLabel("DatePur", this, 1600);
    m_bdow = ValueLabel("BDOW", this, 1600);
    m_pricePur = ValueLabel("PricePur", this, 1600);
    m_commPur = ValueLabel("CommPur", this, 1600);
    m_ttlPur = ValueLabel("TTLPur", this, 1600);
    m_dateSold = ValueLabel("DateSold", this, 1600);
    m_sdow = ValueLabel("SDOW", this, 1600);
    m_priceSold = ValueLabel("PriceSold", this, 1600);
    m_commSold = ValueLabel("CommSold", this, 1600);
    m_ttlSold = ValueLabel("TTLSold", this, 1600);
    m_ttlProfit = ValueLabel("TTLProfit", this, 1600);
    m_pftPercent = ValueLabel("PftPercent", this, 1600);
    m_pftAnnual = ValueLabel("PftAnnual", this, 1600);
    m_nDaysHeld = ValueLabel("NDaysHeld", this, 1600);
    m_curPrice = ValueLabel("CurPrice", this, 1600);
    m_rtype = ValueLabel("Rtype", this, 1600);
    m_pPorL = ValueLabel("PPorL", this, 1600);
    m_cpeRatio = ValueLabel("CPERatio", this, 1600);
    m_cdiv = ValueLabel("Cdiv", this, 1600);
    m_csymb = ValueLabel("Csymb", this, 1600);
    m_comment = ValueLabel("Comment", this, 1600);
    m_comment->setText(QStringLiteral(" Comment:"));
    m_comment->setWordWrap(true);
    m_comment->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_comment->setMinimumHeight(TwipsToPixels(900));
    m_nDaysLabel = CaptionLabel(QStringLiteral(" Number of Days Investment Held:"), this);
    m_nDaysLabel->setObjectName(QStringLiteral("NDaysLabel"));

    auto* values = new QGridLayout;
    int row = 0;
    auto addRow = [&](QWidget* caption, QWidget* value, QWidget* beside = nullptr) {
        values->addWidget(caption, row, 0);
        values->addWidget(value, row, 1, 1, beside ? 1 : 2);
        if (beside)
            values->addWidget(beside, row, 2);
        ++row;
    };
    auto caption = [this](const QString& text) { return CaptionLabel(text, this); };
    addRow(caption(QStringLiteral(" Investment Item Description:")), m_sName);
    addRow(caption(QStringLiteral(" Number Shares / Items This Investment:")), m_nShares);
    addRow(caption(QStringLiteral(" Date Investment Purchased:")), m_datePur, m_bdow);
    addRow(caption(QStringLiteral(" Price Per Share or Item (Bought):")), m_pricePur);
    addRow(caption(QStringLiteral(" Total Commissions and Fees (Bought):")), m_commPur);
    addRow(caption(QStringLiteral(" Total Investment Cost:")), m_ttlPur);
    addRow(caption(QStringLiteral(" Date Investment Sold:")), m_dateSold, m_sdow);
    addRow(caption(QStringLiteral(" Price Per Share or Item (Sold):")), m_priceSold);
    addRow(caption(QStringLiteral(" Total Commission and Fees (Sold):")), m_commSold);
    addRow(caption(QStringLiteral(" Total Amount Recieved at Sale:")), m_ttlSold);
    addRow(caption(QStringLiteral(" Total Amount of Profit:")), m_ttlProfit);
    addRow(caption(QStringLiteral(" Profit as a Percent of Investment:")), m_pftPercent);
    addRow(caption(QStringLiteral(" Effective Annual Percentage Profit:")), m_pftAnnual);
    addRow(m_nDaysLabel, m_nDaysHeld);

    auto* pricing = new QGridLayout;
    int pricingRow = 0;
    auto addPricingRow = [&](const QString& text, QWidget* value) {
        pricing->addWidget(CaptionLabel(text, this), pricingRow, 0);
        pricing->addWidget(value, pricingRow, 1);
        ++pricingRow;
    };
    addPricingRow(QStringLiteral(" Record Type:"), m_rtype);
    addPricingRow(QStringLiteral("Track Symbol:"), m_csymb);
    addPricingRow(QStringLiteral(" Current Price:"), m_curPrice);
    addPricingRow(QStringLiteral("  Potential Profit/Loss:"), m_pPorL);
    addPricingRow(QStringLiteral(" PE Ratio:"), m_cpeRatio);
    addPricingRow(QStringLiteral(" Dividend %:"), m_cdiv);
    pricing->addWidget(m_comment, pricingRow++, 0, 1, 2);
    pricing->setRowStretch(pricingRow, 1);

    m_scrollBar = new ScrollBar3D(this);
    m_scrollBar->setObjectName(QStringLiteral("ScrollBar"));
    m_scrollBar->setOrientation(Qt::Vertical);
    connect(m_scrollBar, &QScrollBar::valueChanged, this, [this](int value) { ShowRecord(value); });

    auto* columns = new QHBoxLayout;
    columns->addLayout(values, 3);
    columns->addSpacing(TwipsToPixels(240));
    columns->addLayout(pricing, 2);
    columns->addWidget(m_scrollBar);

    m_selectNewRec =
        CommandButton("SelectNewRec", QStringLiteral("&Select New Record"), this, 2000);
    m_rtnMain = CommandButton("RtnMain", QStringLiteral("Return to Main &Menu"), this, 2000);
    m_printIt = CommandButton("PrintIt", QStringLiteral("&Print Form"), this, 2000);
    connect(m_selectNewRec, &QPushButton::clicked, this, [this] { SelectNewRecord(); });
    connect(m_rtnMain, &QPushButton::clicked, this, [this] { ReturnToMainMenu(); });
    connect(m_printIt, &QPushButton::clicked, this, [this] { PrintForm(); });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_selectNewRec);
    buttons->addWidget(m_rtnMain);
    buttons->addWidget(m_printIt);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addSpacing(TwipsToPixels(120));
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

bool DRForm::Load() {
    adjustSize();
    CentreOnScreen(*this);
    if (m_state.RecordCount < 1)
        return false;

    const int first = qBound(1, m_state.CurrentRecord, m_state.RecordCount);
    {
        const QSignalBlocker quiet(m_scrollBar);
        m_scrollBar->setMinimum(1);
        m_scrollBar->setMaximum(m_state.RecordCount);
        m_scrollBar->setSmallStep(1);
        m_scrollBar->setLargeStep(1);
        m_scrollBar->setValue(first);
    }
    ShowRecord(first);
    return true;
}

void DRForm::SetRecord(int n) {
    m_scrollBar->setValue(n);
}

void DRForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    m_platform.SetPointer(Pointer::Normal);
}

void DRForm::ShowRecord(int n) {
    m_state.CurrentRecord = n;
    const std::optional<InvestmentRecord> record = m_state.DataFile.ReadRecord(n);
    RecordDisplayFigures shown;
    if (record) {
        shown = ShowRecordFigures(*record, n, m_state.RecordCount, DayNumber(m_platform.Today()));
    } else {
        // Nothing of the record shown before stays on screen under this number.
        shown.Caption = RecordDisplayCaption(n, m_state.RecordCount);
        shown.NDaysLabel = m_nDaysLabel->text();
    }
    setWindowTitle(shown.Caption);
    const std::pair<QLabel*, const QString*> texts[] = {
        {m_sName, &shown.SName},         {m_nShares, &shown.Nshares},
        {m_datePur, &shown.DatePur},     {m_bdow, &shown.BDOW},
        {m_pricePur, &shown.PricePur},   {m_commPur, &shown.CommPur},
        {m_ttlPur, &shown.TTLPur},       {m_dateSold, &shown.DateSold},
        {m_sdow, &shown.SDOW},           {m_priceSold, &shown.PriceSold},
        {m_commSold, &shown.CommSold},   {m_ttlSold, &shown.TTLSold},
        {m_ttlProfit, &shown.TTLProfit}, {m_pftPercent, &shown.PftPercent},
        {m_pftAnnual, &shown.PftAnnual}, {m_nDaysLabel, &shown.NDaysLabel},
        {m_nDaysHeld, &shown.NDaysHeld}, {m_curPrice, &shown.CurPrice},
        {m_rtype, &shown.Rtype},         {m_pPorL, &shown.PPorL},
        {m_cpeRatio, &shown.CPERatio},   {m_cdiv, &shown.Cdiv},
        {m_csymb, &shown.Csymb}};
    for (const auto& [label, text] : texts)
        label->setText(*text);
    // Comments keep the file's CR LF line breaks; a label breaks on LF alone.
    m_comment->setText(
        QString(shown.Comment).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));

    SetLossColour({m_ttlProfit, m_pftPercent, m_pftAnnual}, shown.profitIsLoss);
    SetLossColour({m_pPorL}, shown.potentialIsLoss);

    if (!record)
        ShowMessage(m_platform, RecordUnreadableMessage(n));
}

void DRForm::PrintForm() {
    if (CheckPrinterReady(m_platform))
        PrintWindowImageOrReport(m_platform, *this);
}

void DRForm::SelectNewRecord() {
    done(QDialog::Accepted);
}

void DRForm::ReturnToMainMenu() {
    m_state.DisplayMode = DisplayModes::RtnMain;
    done(QDialog::Accepted);
}

/*
 * Builds the tile's widgets once and then refreshes them through UpdateRate, which asks the store
 * for a fetch if one is due, fits the pair caption and takes the three texts from RateTextsFor.
 * ChooseCurrencies writes the chosen pair and strike into the members and runs the same refresh.
 * As updates come with every tick, the caption's font and the text colour are set again only when
 * they differ.
 */
#include "rates/RateWindow.h"

#include "model/ColourScheme.h"
#include "model/Prefs.h"
#include "rates/CurrencyPairDialog.h"
#include "rates/RateDisplay.h"
#include "rates/RateStore.h"
#include "windows/ClockWindow.h"
#include "windows/GradientPanel.h"
#include "windows/ItemWindowMaker.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>

namespace {

// The ground behind the three texts, drawn once and shared by every tile.
const QPixmap& Ground() {
    // Drawn on the first call, not at program start, because a QPixmap needs the application
    // object to exist. It is 87 by 27 pixels, the inside height of 44 less the strip's 17.
    static const QPixmap ground = [] {
        QPixmap pixmap(RateWindow::StripWidth, RateWindow::InsideHeight - RateWindow::StripHeight);
        QPainter p(&pixmap);
        QLinearGradient shade(0, 0, 0, pixmap.height());
        shade.setColorAt(0, QColor(0xF4, 0xF4, 0xF4));
        shade.setColorAt(1, QColor(0xC8, 0xC8, 0xC8));
        p.fillRect(pixmap.rect(), shade);
        p.setPen(QColor(0x90, 0x90, 0x90));
        p.drawLine(0, pixmap.height() - 1, pixmap.width() - 1, pixmap.height() - 1);
        return pixmap;
    }();
    return ground;
}

// Point sizes at the screen's 96 pixels per inch.
QLabel* AddText(QWidget* parent, const char* name, const QRect& geometry, int points, bool bold,
                Qt::Alignment alignment) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    QFont font(QStringLiteral("Arial"));
    // Integer division rounds down: 13 points give 17 pixels and 10 points give 13.
    font.setPixelSize(points * 96 / 72);
    font.setBold(bold);
    label->setFont(font);
    label->setAlignment(alignment | Qt::AlignVCenter);
    label->setGeometry(geometry);
    label->setAttribute(Qt::WA_TranslucentBackground);
    return label;
}

void SetTextColour(QLabel* label, const QColor& colour) {
    // Setting a palette makes the widget repaint, so an unchanged colour is left alone.
    if (label->palette().color(QPalette::WindowText) == colour)
        return;
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, colour);
    label->setPalette(pal);
}

} // namespace

RateWindow::RateWindow(RateStore& store, std::function<CurrencyPairDialog*()> chooser)
    : Store(store)
    , Chooser(std::move(chooser)) {
    setObjectName(QStringLiteral("RateWindow"));
    resize(StripWidth, InsideHeight);
    DefaultMenu = RateMenu;

    PairStrip = new GradientPanel(this, StripHeight, QStringLiteral("Arial"), false, true);
    PairStrip->setObjectName(QStringLiteral("PairStrip"));
    PairStrip->setGeometry(0, 0, StripWidth, StripHeight);
    PairStrip->SetTextColour(0x000000);
    NamePanel = PairStrip;

    // Created before the three labels because sibling widgets stack in order of creation; made
    // later, the picture would cover the texts.
    Picture = new QLabel(this);
    Picture->setObjectName(QStringLiteral("Picture"));
    Picture->setGeometry(0, StripHeight, StripWidth, InsideHeight - StripHeight);
    Picture->setPixmap(Ground());

    const int top = StripHeight;
    RateLabel = AddText(this, "RateLabel", {0, top, StripWidth, 16}, 13, true, Qt::AlignHCenter);
    DateLabel = AddText(this, "DateLabel", {2, top + 14, 44, 13}, 10, true, Qt::AlignLeft);
    // Starts at x 40 and is 45 wide, so it ends 2 pixels short of the right edge, matching the
    // date's margin on the left.
    ChangeLabel = AddText(this, "ChangeLabel", {40, top + 14, StripWidth - 42, 13}, 10, false, Qt::AlignRight);

    Wire(PairStrip, true, false, false);
    for (QWidget* control : std::initializer_list<QWidget*>{PairStrip, Picture, DateLabel, RateLabel, ChangeLabel})
        OnDoubleClick(control, [this] { OpenCurrencyDialog(); });
    OfferColours("RateColour");
}

void RateWindow::SetColours(const ColourScheme& scheme) {
    PairStrip->SetColours(scheme.PanelStart, scheme.PanelStart);
}

void RateWindow::ShowPair() {
    const QString caption = QString::fromStdString(Ccy1 + "/" + Ccy2);
    if (caption == FittedCaption)
        return;
    // Fitting measures the text at falling sizes: done when the caption changes, not every tick.
    QFont font = PairStrip->font();
    font.setPointSize(FitFontSize(caption, font, PairStrip->width(), PairStrip->height()));
    PairStrip->setFont(font);
    PairStrip->SetText(Ccy1 + "/" + Ccy2);
    // Remembered so that the next ticks return early until a setter or the chooser changes the
    // pair.
    FittedCaption = caption;
}

void RateWindow::UpdateRate() {
    Store.CheckRates();
    ShowPair();
    const RateTexts texts = RateTextsFor(Store.List(), Ccy1, Ccy2, StrikePrice);
    SetShownText(RateLabel, QString::fromStdString(texts.Rate));
    SetShownText(DateLabel, QString::fromStdString(texts.Date));
    SetShownText(ChangeLabel, QString::fromStdString(texts.Change));
    // An empty change text shows no colour, so the old one may stay until there is a difference to
    // show.
    if (!texts.Change.empty())
        SetTextColour(ChangeLabel, texts.Rising ? QColor(0, 0, 0xFF) : QColor(0xFF, 0, 0));
}

void RateWindow::ChooseCurrencies() {
    CurrencyPairDialog* chooser = Chooser ? Chooser() : nullptr;
    if (!chooser)
        return;
    chooser->FillCurrencyLists();
    chooser->Preset(Ccy1, Ccy2, StrikePrice);
    const std::optional<CurrencyPair> pair = chooser->Ask();
    if (!pair)
        return;
    // A dismissed chooser has returned above, so pair and strike change together or not at all.
    Ccy1 = pair->Ccy1;
    Ccy2 = pair->Ccy2;
    StrikePrice = pair->Strike;
    UpdateRate();
    // The new pair reaches the file with the next save, not only at exit.
    ThePrefs().MarkChanged();
}

void RegisterRateWindow(RateStore& store, std::function<CurrencyPairDialog*()> chooser) {
    // The store is captured by reference and must outlive every tile made here; the chooser is
    // held by value, and each tile gets its own copy.
    ItemWindowMaker::Register(9, [&store, chooser = std::move(chooser)] { return new RateWindow(store, chooser); });
}

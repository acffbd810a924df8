/*
 * Draws a small tile with a currency pair, its rate, the rate's date and the change against a
 * strike price. UpdateRate is the hub: it has the store check its rates, refits the caption
 * through ShowPair, turns the store's list into texts and lets PlaceChange share the lower line
 * between date and change. ShowPair and PlaceChange remember what they last laid out and return
 * early while it is the same. ChooseCurrencies takes a new pair from the dialog, hands it to the
 * owner or, without one, to the tile itself, and then updates the display.
 */
#include "rates/RateWindow.h"

#include "model/Item.h"

#include "model/ColourScheme.h"
#include "model/Prefs.h"
#include "platform/TranslatedText.h"
#include "rates/CurrencyPairDialog.h"
#include "rates/RateDisplay.h"
#include "rates/RateStore.h"
#include "windows/ClockWindow.h"
#include "windows/GradientPanel.h"
#include "windows/ItemWindowMaker.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>

#include <algorithm>

namespace vorda {

namespace {

// The ground behind the three texts, drawn once and shared by every tile.
const QPixmap& Ground() {
    // Made on the first call, not at program start, because a QPixmap needs the GUI application to
    // exist. With the tile's constants it is 87 by 27 pixels.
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
    // Integer division drops the fraction: 13 points give 17 pixels and 10 points give 13, which
    // is also LargestChangePixels.
    font.setPixelSize(points * 96 / 72);
    font.setBold(bold);
    label->setFont(font);
    label->setAlignment(alignment | Qt::AlignVCenter);
    label->setGeometry(geometry);
    label->setAttribute(Qt::WA_TranslucentBackground);
    return label;
}

// The line under the rate: the date at the left, the change to the right of it.
constexpr int LineMargin = 2;
constexpr int LineGap = 4;
constexpr int LargestChangePixels = 13;
constexpr int SmallestChangePixels = 6;

void SetPixelSize(QLabel* label, int pixels) {
    QFont font = label->font();
    if (font.pixelSize() == pixels)
        return;
    font.setPixelSize(pixels);
    label->setFont(font);
}

// The largest pixel size at which text fits into width, or 0 when even the smallest does not.
int FittingPixels(QFont font, const QString& text, int width) {
    // The font came in by value, so trying sizes leaves the label's own font as it was. Counting
    // down from 13 to 6 makes the first fit the largest.
    for (int pixels = LargestChangePixels; pixels >= SmallestChangePixels; --pixels) {
        font.setPixelSize(pixels);
        if (QFontMetrics(font).horizontalAdvance(text) <= width)
            return pixels;
    }
    return 0;
}

void SetTextColour(QLabel* label, const QColor& colour) {
    if (label->palette().color(QPalette::WindowText) == colour)
        return;
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, colour);
    label->setPalette(pal);
}

} // namespace

RateWindow::RateWindow(Prefs& settings, RateStore& store, std::function<CurrencyPairDialog*()> chooser)
    : ItemWindow(settings)
    , Store(store)
    , Chooser(std::move(chooser)) {
    setObjectName(QStringLiteral("RateWindow"));
    resize(StripWidth, InsideHeight);
    DefaultMenu = RateMenu;

    PairStrip = new GradientPanel(this, StripHeight, QStringLiteral("Arial"), false, true);
    PairStrip->setObjectName(QStringLiteral("PairStrip"));
    PairStrip->setGeometry(0, 0, StripWidth, StripHeight);
    PairStrip->SetTextColour(0x000000);
    NamePanel = PairStrip;

    // Created before the three text labels: later siblings lie on top, so the texts stay visible
    // over the picture.
    Picture = new QLabel(this);
    Picture->setObjectName(QStringLiteral("Picture"));
    Picture->setGeometry(0, StripHeight, StripWidth, InsideHeight - StripHeight);
    Picture->setPixmap(Ground());

    const int top = StripHeight;
    RateLabel = AddText(this, "RateLabel", {0, top, StripWidth, 16}, 13, true, Qt::AlignHCenter);
    DateLabel = AddText(this, "DateLabel", {2, top + 14, 44, 13}, 10, true, Qt::AlignLeft);
    ChangeLabel = AddText(this, "ChangeLabel", {40, top + 14, StripWidth - 42, 13}, 10, false, Qt::AlignRight);
    DateLabel->setGeometry(LineMargin, top + 14, StripWidth - 2 * LineMargin, 13); // never cut: the change yields

    Wire(PairStrip, true, false, false);
    for (QWidget* control : std::initializer_list<QWidget*>{PairStrip, Picture, DateLabel, RateLabel, ChangeLabel})
        OnDoubleClick(control, [this] { OpenCurrencyDialog(); });
    OfferColours("RateColour");
}

void RateWindow::SetColours(const ColourScheme& scheme) {
    PairStrip->SetColours(scheme.PanelStart, scheme.PanelStart);
}

// The caption is at least "/", so the first call differs from the empty FittedCaption and does the
// fitting. The caption alone decides whether to fit again: code that changes the strip's size or
// font must reset FittedCaption too.
void RateWindow::ShowPair() {
    const QString caption = QString::fromStdString(Ccy1 + "/" + Ccy2);
    if (caption == FittedCaption)
        return;
    // Fitting measures the text at falling sizes: done when the caption changes, not every tick.
    QFont font = PairStrip->font();
    font.setPointSize(FitFontSize(caption, font, PairStrip->width(), PairStrip->height()));
    PairStrip->setFont(font);
    PairStrip->SetText(Ccy1 + "/" + Ccy2);
    FittedCaption = caption;
    setAccessibleName(tr("Exchange rate %1").arg(caption));
}

void RateWindow::UpdateRate() {
    // The check comes first, so the texts are made from the list as it stands after it.
    Store.CheckRates();
    ShowPair();
    const RateTexts texts = RateTextsFor(Store.List(), Ccy1, Ccy2, StrikePrice);
    SetShownText(RateLabel, QString::fromStdString(texts.Rate));
    const QString date = TranslatedWords("vorda::RateDisplay", texts.Date),
                  change = QString::fromStdString(texts.Change);
    // PlaceChange measures the strings it is given, not the labels' contents, so it can run before
    // the labels get them.
    PlaceChange(date, change);
    SetShownText(DateLabel, date);
    SetShownText(ChangeLabel, change);
    if (!texts.Change.empty())
        SetTextColour(ChangeLabel, texts.Rising ? QColor(0, 0, 0xFF) : QColor(0xFF, 0, 0));
}

// The change is shown whole: beside the date in the largest size that fits there, and where even the
// smallest does not fit, across the whole line with the date left out. Measured when a text changes.
void RateWindow::PlaceChange(const QString& date, const QString& change) {
    if (date == PlacedDate && change == PlacedChange)
        return;
    PlacedDate = date;
    PlacedChange = change;
    // The line is 87 - 2 * 2 = 83 pixels wide. A date of 40 pixels takes 44 with its gap and
    // leaves 39 for the change, which then starts at 46 and ends at the right margin.
    const int lineWidth = StripWidth - 2 * LineMargin;
    const int dateWidth = date.isEmpty() ? 0 : DateLabel->fontMetrics().horizontalAdvance(date) + LineGap;
    const QRect line = ChangeLabel->geometry();
    // The label's font carries the size of the last placing, but FittingPixels sets each size
    // itself, so the change can grow back when a shorter text comes.
    int pixels = FittingPixels(ChangeLabel->font(), change, lineWidth - dateWidth);
    // An empty change needs no room, so the date stays even where it is so long that nothing fits
    // beside it.
    const bool besideDate = pixels > 0 || change.isEmpty();
    if (!besideDate)
        pixels = FittingPixels(ChangeLabel->font(), change, lineWidth);
    // pixels can still be 0 here, which is no valid font size, so the smallest size is the floor.
    SetPixelSize(ChangeLabel, std::max(pixels, SmallestChangePixels));
    const int left = LineMargin + (besideDate ? dateWidth : 0);
    ChangeLabel->setGeometry(left, line.y(), StripWidth - LineMargin - left, line.height());
    DateLabel->setVisible(besideDate);
}

void RateWindow::ChooseCurrencies() {
    // An unset std::function throws when called, so it is tested first.
    CurrencyPairDialog* chooser = Chooser ? Chooser() : nullptr;
    if (!chooser)
        return;
    chooser->FillCurrencyLists();
    chooser->Preset(Ccy1, Ccy2, StrikePrice);
    const std::optional<CurrencyPair> pair = chooser->Ask();
    if (!pair)
        return;
    // UpdateRate below reads the tile's own pair and strike, so the new values show at once only
    // if the owner passes them on to the tile within these calls.
    if (Owner()) {
        Owner()->SetCurrencyPair(pair->Ccy1, pair->Ccy2);
        Owner()->SetStrike(pair->Strike);
    } else {
        SetCcy1(pair->Ccy1);
        SetCcy2(pair->Ccy2);
        SetStrikePrice(pair->Strike);
    }
    UpdateRate();
    // The new pair reaches the file with the next save, not only at exit.
    Preferences().MarkChanged();
}

// The maker's function holds the store by reference, so the store must outlive the maker. The
// chooser is copied into each window, which calls it when ChooseCurrencies runs.
void RegisterRateWindow(ItemWindowMaker& maker, RateStore& store, std::function<CurrencyPairDialog*()> chooser) {
    maker.Register(ItemKind::Rate, [&store, chooser = std::move(chooser)](Prefs& settings, const ItemKindRow&) {
        return new RateWindow(settings, store, chooser);
    });
}

} // namespace vorda

#pragma once
// The exchange-rate tile: the pair strip on top, and over a picture the date
// of the rate, the rate of the pair to four decimals, and its difference from
// the strike price in blue or red. Any of them opens the pair chooser on a
// double-click; the strip drags the window.

#include "windows/ItemWindow.h"

#include <QString>

#include <functional>
#include <string>

class QLabel;

namespace vorda {

class CurrencyPairDialog;
class GradientPanel;
class ItemWindowMaker;
class RateStore;

class RateWindow final : public ItemWindow {
    Q_OBJECT
public:
    static constexpr int StripWidth = 87;
    static constexpr int StripHeight = 17;
    static constexpr int InsideHeight = 44;

    // The store lives until the program ends; chooser gives the pair chooser,
    // made on first use, and may be unset or give null (no "Set Currencies").
    RateWindow(Prefs& settings, RateStore& store, std::function<CurrencyPairDialog*()> chooser);

    void SetColours(const ColourScheme& scheme) override;
    void UpdateRate() override;
    std::string GetCcy1() const override { return Ccy1; }
    std::string GetCcy2() const override { return Ccy2; }
    void SetCcy1(const std::string& code) override { Ccy1 = code; }
    void SetCcy2(const std::string& code) override { Ccy2 = code; }
    double GetStrikePrice() const override { return StrikePrice; }
    void SetStrikePrice(float price) override { StrikePrice = price; }
    void ChooseCurrencies() override;

    GradientPanel* PairStrip = nullptr;
    QLabel* Picture = nullptr;
    QLabel* DateLabel = nullptr;
    QLabel* RateLabel = nullptr;
    QLabel* ChangeLabel = nullptr;

private:
    void ShowPair();
    void PlaceChange(const QString& date, const QString& change);

    RateStore& Store;
    std::function<CurrencyPairDialog*()> Chooser;
    std::string Ccy1, Ccy2;
    float StrikePrice = 0;
    QString FittedCaption;            // the caption whose font size the strip has
    QString PlacedDate, PlacedChange; // the texts the change line was laid out for
};

// Makes every exchange-rate item a RateWindow over the store and the chooser.
void RegisterRateWindow(ItemWindowMaker& maker, RateStore& store, std::function<CurrencyPairDialog*()> chooser);

} // namespace vorda

#pragma once
// "Choose currency pair": base and counter currency from the currencies the
// rate store holds, and a strike price. Rate tiles open it to change their
// pair; "Create FX Rate" opens it as it was last filled. While the store is
// empty it waits for a fetch, polling once a second.

#include <QDialog>

#include <chrono>
#include <optional>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace vorda {

class RateStore;

struct CurrencyPair {
    std::string Ccy1;
    std::string Ccy2;
    float Strike = 0;
};

class CurrencyPairDialog final : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* WaitingText =
        QT_TRANSLATE_NOOP("vorda::CurrencyPairDialog", "Fetching currencies, please wait...");
    static constexpr const char* InvalidNumberText =
        QT_TRANSLATE_NOOP("vorda::CurrencyPairDialog", "Please enter a valid number");

    // How often the chooser looks at the store again while it waits.
    static constexpr std::chrono::milliseconds kWaitStep{1000};

    explicit CurrencyPairDialog(RateStore& store, std::chrono::milliseconds waitStep = kWaitStep,
                                QWidget* parent = nullptr);

    // Both lists anew from the store's records in list order, sorted, each
    // name once; then "USD" first and "JPY" second, each where listed.
    void FillCurrencyLists();
    // Selects the pair's names where listed and shows the strike price.
    void Preset(const std::string& ccy1, const std::string& ccy2, float strike);
    // Shown modally; the chosen pair and strike price after "OK".
    std::optional<CurrencyPair> Ask();
    // What the controls hold now: the first three characters of each selected name.
    CurrencyPair Choice() const;

    QComboBox* BaseList = nullptr;
    QComboBox* CounterList = nullptr;
    QLineEdit* StrikeEdit = nullptr;
    QPushButton* OkButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QLabel* WaitNotice = nullptr;
    QTimer* WaitTimer = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Activated();
    void WaitTick();
    void AcceptIfValid();
    void SetChoosing(bool enabled);

    RateStore& Store;
};

// Adds text at its sorted place (letter case ignored) unless it is there already.
void AddSorted(QComboBox* list, const QString& text);
// Selects the entry with exactly this text, when there is one.
void SelectText(QComboBox* list, const QString& text);

} // namespace vorda

/*
 * Lets the user pick two currencies and a strike price from what the rate store holds. The lists
 * can be filled and a pair preset before Ask shows the window and reads the controls back after
 * OK. When the lists are still empty on show, everything but Cancel is disabled, a fetch is
 * requested and a timer looks at the store until records arrive. List entries are display names
 * and the codes are cut from their start, so a code has to be turned into its name before it can
 * be matched with an entry.
 */
#include "rates/CurrencyPairDialog.h"

#include "platform/MessageBox.h"
#include "platform/ModalDialog.h"
#include "rates/CurrencyTable.h"
#include "rates/RateDisplay.h"
#include "rates/RateReader.h"
#include "rates/RateStore.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace vorda {

namespace {

QString Shown(std::string_view code) {
    return QString::fromStdString(CurrencyDisplayName(code));
}

std::string FirstThree(const QString& text) {
    // Cuts bytes of UTF-8, not letters; a shorter or empty text comes back whole.
    return text.toStdString().substr(0, 3);
}

} // namespace

void AddSorted(QComboBox* list, const QString& text) {
    int at = 0;
    while (at < list->count()) {
        // Texts that differ only in letter case compare as equal, so the walk goes on past them:
        // with "Ab" and "ab" listed, adding "ab" passes the first and stops at the exact match.
        const int order = QString::compare(list->itemText(at), text, Qt::CaseInsensitive);
        if (order == 0 && list->itemText(at) == text)
            return;
        if (order > 0)
            break;
        ++at;
    }
    list->insertItem(at, text);
}

void SelectText(QComboBox* list, const QString& text) {
    const int at = list->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (at >= 0)
        list->setCurrentIndex(at);
}

CurrencyPairDialog::CurrencyPairDialog(RateStore& store, std::chrono::milliseconds waitStep, QWidget* parent)
    : QDialog(parent)
    , Store(store) {
    setObjectName(QStringLiteral("CurrencyPairDialog"));
    setWindowTitle(tr("Choose currency pair"));
    auto* grid = new QGridLayout(this);
    BaseList = new QComboBox(this);
    BaseList->setObjectName(QStringLiteral("BaseList"));
    CounterList = new QComboBox(this);
    CounterList->setObjectName(QStringLiteral("CounterList"));
    for (QComboBox* list : {BaseList, CounterList}) {
        // The width follows from this length and not from the entries, so the lists keep their
        // size when they are filled while the dialog is already on screen.
        list->setMinimumContentsLength(28);
        list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    }
    StrikeEdit = new QLineEdit(QStringLiteral("0.0"), this);
    StrikeEdit->setObjectName(QStringLiteral("StrikeEdit"));
    // Each caption names its field to a screen reader.
    const auto label = [this](const QString& text, QWidget* field) {
        auto* caption = new QLabel(text, this);
        caption->setBuddy(field);
        return caption;
    };
    grid->addWidget(label(tr("Base currency :"), BaseList), 0, 0);
    grid->addWidget(label(tr("Counter currency :"), CounterList), 1, 0);
    grid->addWidget(label(tr("Strike price :"), StrikeEdit), 2, 0);
    grid->addWidget(BaseList, 0, 1, 1, 2);
    grid->addWidget(CounterList, 1, 1, 1, 2);
    grid->addWidget(StrikeEdit, 2, 1, 1, 2);

    WaitNotice = new QLabel(tr(WaitingText), this);
    WaitNotice->setObjectName(QStringLiteral("WaitNotice"));
    QFont bold = WaitNotice->font();
    bold.setBold(true);
    WaitNotice->setFont(bold);
    QPalette red = WaitNotice->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    WaitNotice->setPalette(red);
    grid->addWidget(WaitNotice, 3, 0, 1, 3);

    OkButton = new QPushButton(tr("&OK"), this);
    OkButton->setObjectName(QStringLiteral("OkButton"));
    OkButton->setDefault(true);
    CancelButton = new QPushButton(tr("&Cancel"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    // Return is OK even while Cancel has the focus (it has it while the lists are being fetched);
    // Space or a click still cancel.
    CancelButton->setAutoDefault(false);
    grid->addWidget(OkButton, 4, 1);
    grid->addWidget(CancelButton, 4, 2);
    connect(OkButton, &QPushButton::clicked, this, &CurrencyPairDialog::AcceptIfValid);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);

    WaitTimer = new QTimer(this);
    WaitTimer->setObjectName(QStringLiteral("WaitTimer"));
    WaitTimer->setInterval(waitStep);
    connect(WaitTimer, &QTimer::timeout, this, &CurrencyPairDialog::WaitTick);
}

void CurrencyPairDialog::FillCurrencyLists() {
    BaseList->clear();
    CounterList->clear();
    for (const RateDef& record : Store.List().Records()) {
        const QString name = Shown(record.Currency);
        // A currency stored against two bases has two records here; AddSorted drops the second
        // name.
        AddSorted(BaseList, name);
        AddSorted(CounterList, name);
    }
    SelectText(BaseList, Shown("USD"));
    SelectText(CounterList, Shown("JPY"));
}

// The lists must be filled first: on empty lists only the strike price takes effect, and a later
// FillCurrencyLists selects its own default pair. The strike passes through text, so 1.23456 is
// shown as 1.2346 and Choice reads back 1.2346.
void CurrencyPairDialog::Preset(const std::string& ccy1, const std::string& ccy2, float strike) {
    SelectText(BaseList, Shown(ccy1));
    SelectText(CounterList, Shown(ccy2));
    StrikeEdit->setText(QString::fromStdString(FourDecimals(strike)));
}

std::optional<CurrencyPair> CurrencyPairDialog::Ask() {
    if (ShowModal(*this) != QDialog::Accepted)
        return std::nullopt;
    // The controls keep their contents after the dialog has closed, so they can still be read
    // here.
    return Choice();
}

CurrencyPair CurrencyPairDialog::Choice() const {
    CurrencyPair pair;
    pair.Ccy1 = FirstThree(BaseList->currentText());
    pair.Ccy2 = FirstThree(CounterList->currentText());
    // OK takes only a number or an empty box (read as 0).
    pair.Strike = ReadRateNumber(StrikeEdit->text().toStdString()).value_or(0.0f);
    return pair;
}

// Runs at every show, also when a minimised window is restored, so Activated has to cope with
// being called again during a wait.
void CurrencyPairDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Activated();
}

void CurrencyPairDialog::SetChoosing(bool enabled) {
    // The element type is spelt out because the pointers are of different classes, from which no
    // common type is deduced.
    for (QWidget* control : std::initializer_list<QWidget*>{BaseList, CounterList, OkButton, StrikeEdit})
        control->setEnabled(enabled);
    WaitNotice->setVisible(!enabled);
    if (enabled) {
        OkButton->setDefault(true);
        // The focus went to Cancel, the one control left while waiting: give it to the first list.
        if (!focusWidget() || focusWidget() == CancelButton)
            BaseList->setFocus(Qt::OtherFocusReason);
    }
}

void CurrencyPairDialog::Activated() {
    if (BaseList->count() > 0) {
        WaitNotice->hide();
        return;
    }
    SetChoosing(false);
    // This may start nothing, for instance with Internet access switched off or less than a minute
    // after the last attempt. The timer runs all the same and picks up whatever the store holds at
    // the next tick.
    Store.CheckRates();
    WaitTimer->start();
}

void CurrencyPairDialog::WaitTick() {
    if (Store.IsFetching())
        return;
    FillCurrencyLists();
    // A failed fetch leaves the store empty. The ticks then go on, starting no fetch themselves,
    // until records turn up.
    if (BaseList->count() == 0)
        return;
    SetChoosing(true);
    WaitTimer->stop();
}

// The strike price is read when OK is pressed, not at every key: "-" or "1e" on the way to "-2"
// or "1e3" are no numbers yet. An empty box is no strike price.
void CurrencyPairDialog::AcceptIfValid() {
    const QString text = StrikeEdit->text();
    // The same parser as in Choice decides, so a text accepted here cannot turn into 0 there
    // unless it is blank. "1,25" is refused, as only "." is a decimal point.
    if (!text.trimmed().isEmpty() && !ReadRateNumber(text.toStdString())) {
        ShowNotice(tr(InvalidNumberText), NoticeKind::Information, this);
        StrikeEdit->setFocus(Qt::OtherFocusReason);
        StrikeEdit->selectAll();
        return;
    }
    accept();
}

} // namespace vorda

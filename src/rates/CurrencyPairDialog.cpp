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

namespace {

QString Shown(std::string_view code) {
    return QString::fromStdString(CurrencyDisplayName(code));
}

std::string FirstThree(const QString& text) {
    return text.toStdString().substr(0, 3);
}

} // namespace

void AddSorted(QComboBox* list, const QString& text) {
    int at = 0;
    while (at < list->count()) {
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

CurrencyPairDialog::CurrencyPairDialog(RateStore& store, QWidget* parent)
    : QDialog(parent)
    , Store(store) {
    setObjectName(QStringLiteral("CurrencyPairDialog"));
    setWindowTitle(QStringLiteral("Choose currency pair"));
    auto* grid = new QGridLayout(this);
    const auto label = [this](const char* text) { return new QLabel(QString::fromLatin1(text), this); };
    grid->addWidget(label("Base currency :"), 0, 0);
    grid->addWidget(label("Counter currency :"), 1, 0);
    grid->addWidget(label("Strike price :"), 2, 0);
    baseList = new QComboBox(this);
    baseList->setObjectName(QStringLiteral("baseList"));
    counterList = new QComboBox(this);
    counterList->setObjectName(QStringLiteral("counterList"));
    for (QComboBox* list : {baseList, counterList}) {
        list->setMinimumContentsLength(28);
        list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    }
    strikeEdit = new QLineEdit(QStringLiteral("0.0"), this);
    strikeEdit->setObjectName(QStringLiteral("strikeEdit"));
    grid->addWidget(baseList, 0, 1, 1, 2);
    grid->addWidget(counterList, 1, 1, 1, 2);
    grid->addWidget(strikeEdit, 2, 1, 1, 2);

    waitNotice = new QLabel(QString::fromLatin1(WaitingText), this);
    waitNotice->setObjectName(QStringLiteral("waitNotice"));
    QFont bold = waitNotice->font();
    bold.setBold(true);
    waitNotice->setFont(bold);
    QPalette red = waitNotice->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    waitNotice->setPalette(red);
    grid->addWidget(waitNotice, 3, 0, 1, 3);

    okButton = new QPushButton(QStringLiteral("OK"), this);
    okButton->setObjectName(QStringLiteral("okButton"));
    okButton->setDefault(true);
    cancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    grid->addWidget(okButton, 4, 1);
    grid->addWidget(cancelButton, 4, 2);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(strikeEdit, &QLineEdit::textChanged, this, &CurrencyPairDialog::strikeChanged);

    waitTimer = new QTimer(this);
    waitTimer->setObjectName(QStringLiteral("waitTimer"));
    waitTimer->setInterval(1000);
    connect(waitTimer, &QTimer::timeout, this, &CurrencyPairDialog::waitTick);
}

void CurrencyPairDialog::FillCurrencyLists() {
    baseList->clear();
    counterList->clear();
    for (const RateDef& record : Store.List().Records()) {
        const QString name = Shown(record.Currency);
        AddSorted(baseList, name);
        AddSorted(counterList, name);
    }
    SelectText(baseList, Shown("USD"));
    SelectText(counterList, Shown("JPY"));
}

void CurrencyPairDialog::Preset(const std::string& ccy1, const std::string& ccy2, float strike) {
    SelectText(baseList, Shown(ccy1));
    SelectText(counterList, Shown(ccy2));
    strikeEdit->setText(QString::fromStdString(FourDecimals(strike)));
}

std::optional<CurrencyPair> CurrencyPairDialog::Ask() {
    if (ShowModal(*this) != QDialog::Accepted)
        return std::nullopt;
    return Choice();
}

CurrencyPair CurrencyPairDialog::Choice() const {
    CurrencyPair pair;
    pair.Ccy1 = FirstThree(baseList->currentText());
    pair.Ccy2 = FirstThree(counterList->currentText());
    // The box holds a number or nothing (read as 0): typing replaces anything else.
    pair.Strike = ReadRateNumber(strikeEdit->text().toStdString()).value_or(0.0f);
    return pair;
}

void CurrencyPairDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    activated();
}

void CurrencyPairDialog::setChoosing(bool enabled) {
    for (QWidget* control : std::initializer_list<QWidget*>{baseList, counterList, okButton, strikeEdit})
        control->setEnabled(enabled);
    waitNotice->setVisible(!enabled);
}

void CurrencyPairDialog::activated() {
    if (baseList->count() > 0) {
        waitNotice->hide();
        return;
    }
    setChoosing(false);
    Store.CheckRates();
    waitTimer->start();
}

void CurrencyPairDialog::waitTick() {
    if (Store.IsFetching())
        return;
    FillCurrencyLists();
    if (baseList->count() == 0)
        return;
    setChoosing(true);
    waitTimer->stop();
}

void CurrencyPairDialog::strikeChanged(const QString& text) {
    if (text.isEmpty() || ReadRateNumber(text.toStdString()))
        return;
    ShowNotice(QString::fromLatin1(InvalidNumberText), NoticeKind::Information, this);
    strikeEdit->setText(QStringLiteral("0"));
}

/*
 * Lets the user pick cities through a country tree, a search box or a click on a world map, and
 * add, edit or delete user cities. Each way ends in rows of CityList that carry the address of
 * their CityDef; selecting one runs CitySelectionChanged, which sets Selected, the marker and the
 * buttons. AcceptChoice copies the selected cities into ChosenCities for Chosen to return. The
 * tables can be loaded anew while rows exist, so handlers such as CitySelectionChanged and
 * AcceptChoice call FollowReload before they use a row's address.
 */
#include "dialogs/CityPicker.h"

#include "dialogs/CityEditor.h"
#include "model/Item.h"
#include "model/ItemList.h"
#include "platform/MessageBox.h"
#include "platform/ModalDialog.h"
#include "platform/Paths.h"
#include "platform/Pictures.h"
#include "platform/TranslatedText.h"
#include "timezone/CityClock.h"
#include "timezone/CityTexts.h"
#include "timezone/TimeZoneRules.h"

#include <QCollator>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <ctime>
#include <optional>

namespace vorda {

namespace {

// What a tree node lists: a country's position plus 1, kAllCitiesNode, kUserCitiesNode, or 0 for
// nodes that list nothing. The two special values must not be positive, because ListNodeCities
// takes any positive value for a country.
constexpr int kValueRole = Qt::UserRole;
// The address of the row's CityDef, kept as an integer. The row does not own the city, so the
// address is good only as long as the city stays in place.
constexpr int kCityRole = Qt::UserRole + 1;

QFrame* Heading(const char* name, const QString& text, QWidget* parent) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setFrameShape(QFrame::StyledPanel);
    auto* label = new QLabel(text, panel);
    label->setAlignment(Qt::AlignCenter);
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(label);
    return panel;
}

QPushButton* Button(const char* name, const QString& text, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    return b;
}

// The row must have been made by AddRow, which stores the address; the result is used without a
// null check by the sorting and by CitySelectionChanged.
CityDef* CityOf(const QTreeWidgetItem* row) {
    return reinterpret_cast<CityDef*>(row->data(0, kCityRole).value<quintptr>());
}

QString Text(const std::string& s) {
    return QString::fromStdString(s);
}

// Logical column numbers. They stay the same when ShowCountryColumnBesideName moves a column on
// the screen, so the texts and the sorting can rely on them.
constexpr int kOffsetColumn = 1;
constexpr int kCountryColumn = 4;
constexpr int kColumnCount = 5;
// The widths the columns have at least; wider where their texts need it.
constexpr int kColumnWidths[kColumnCount] = {100, 80, 140, 140, 140};

// Names in the order a person reads them, accents and case included, also when
// the program runs under the C locale (whose order is that of the code points).
const QCollator& NameOrder() {
    // Built at the first call and kept for the rest of the run, since the sorting asks for it at
    // every comparison.
    static const QCollator collator = [] {
        QLocale locale;
        if (locale.language() == QLocale::C)
            locale = QLocale(QLocale::English);
        QCollator c(locale);
        // Digits compare as numbers: "Zone 2" comes before "Zone 10".
        c.setNumericMode(true);
        return c;
    }();
    return collator;
}

// Rows sort by the column whose header was clicked last: offsets as numbers, the rest as names.
class CityRow final : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    // Rows that are equal in the sorted column, such as many cities of one offset, fall back to
    // the order of their names. A row outside a list sorts by name.
    bool operator<(const QTreeWidgetItem& other) const override {
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        // Compared by the cities' numbers, because as text "10" would come before "9".
        if (column == kOffsetColumn) {
            const float mine = CityOf(this)->UtcOffset;
            const float theirs = CityOf(&other)->UtcOffset;
            if (mine != theirs)
                return mine < theirs;
        } else if (const int order = NameOrder().compare(text(column), other.text(column)); order != 0) {
            return order < 0;
        }
        return NameOrder().compare(text(0), other.text(0)) < 0;
    }
};

} // namespace

CityPicker::CityPicker(CityTables& cities, ItemList& items, QWidget* parent)
    : QDialog(parent)
    , Cities(cities)
    , Items(items)
    , ItemUsers(items, this)
    , Search(cities) {
    setObjectName("CityPicker");
    setWindowTitle(tr("Please select a city"));
    setFixedWidth(840);
    setMinimumHeight(300);

    SearchBox = new QLineEdit(this);
    SearchBox->setObjectName("SearchBox");
    SearchBox->setPlaceholderText(tr("Search for a city or country"));
    SearchBox->setAccessibleName(tr("Search"));
    SearchBox->setClearButtonEnabled(true);
    // The filter sees the arrows, Enter and Escape before the box does; SearchKey decides which of
    // them it takes.
    SearchBox->installEventFilter(this);
    connect(SearchBox, &QLineEdit::textChanged, this, [this] { SearchChanged(); });

    CountriesHeading = Heading("CountriesHeading", tr("Countries"), this);
    CountryTree = new QTreeWidget(this);
    CountryTree->setObjectName("CountryTree");
    CountryTree->setAccessibleName(tr("Countries"));
    CountryTree->setHeaderHidden(true);
    CountryTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(CountryTree, &QTreeWidget::currentItemChanged, this, [this] { CountryChanged(); });

    CitiesHeading = Heading("CitiesHeading", tr("Cities"), this);
    CityList = new QTreeWidget(this);
    CityList->setObjectName("CityList");
    CityList->setAccessibleName(tr("Cities"));
    CityList->setRootIsDecorated(false);
    CityList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    CityList->setSelectionBehavior(QAbstractItemView::SelectRows);
    CityList->setHeaderLabels({tr("Name"), tr("GMT Offset"), tr("DST Start"), tr("DST End"), tr("Country")});
    // A click on a header sorts by that column (again: the other way round), with the arrow.
    CityList->header()->setSortIndicatorShown(true);
    CityList->header()->setSectionsClickable(true);
    FitColumns(); // before any city is listed: each column as wide as its heading in this language
    CityList->setSortingEnabled(true);
    CityList->sortByColumn(0, Qt::AscendingOrder);
    CityList->setContextMenuPolicy(Qt::CustomContextMenu);
    // The selection is followed rather than the current row, because a Ctrl-click can deselect a
    // row that stays current.
    connect(CityList, &QTreeWidget::itemSelectionChanged, this, &CityPicker::CitySelectionChanged);
    connect(CityList, &QTreeWidget::itemDoubleClicked, this, [this] { AcceptChoice(); });

    CityMenu = new QMenu(this);
    CityMenu->setObjectName("CityMenu");
    connect(CityMenu->addAction(tr("&Add")), &QAction::triggered, this, &CityPicker::AddCity);
    connect(CityMenu->addAction(tr("&Edit")), &QAction::triggered, this, &CityPicker::EditCity);
    connect(CityMenu->addAction(tr("&Delete")), &QAction::triggered, this, &CityPicker::DeleteCities);
    connect(CityList, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { CityMenu->popup(CityList->viewport()->mapToGlobal(at)); });

    HintLabel = new QLabel(tr("Select Country and City, then press OK"), this);
    HintLabel->setObjectName("HintLabel");
    OkButton = Button("OkButton", tr("&OK"), this);
    OkButton->setDefault(true);
    CancelButton = Button("CancelButton", tr("&Cancel"), this);
    AddCityButton = Button("AddCityButton", tr("&Add City"), this);
    EditCityButton = Button("EditCityButton", tr("&Edit City"), this);
    DeleteCityButton = Button("DeleteCityButton", tr("&Delete City"), this);
    EditCityButton->setEnabled(false);
    DeleteCityButton->setEnabled(false);
    connect(OkButton, &QPushButton::clicked, this, &CityPicker::AcceptChoice);
    connect(CancelButton, &QPushButton::clicked, this, &CityPicker::CancelChoice);
    connect(AddCityButton, &QPushButton::clicked, this, &CityPicker::AddCity);
    connect(EditCityButton, &QPushButton::clicked, this, &CityPicker::EditCity);
    connect(DeleteCityButton, &QPushButton::clicked, this, &CityPicker::DeleteCities);

    MapFrame = new QFrame(this);
    MapFrame->setObjectName("MapFrame");
    MapFrame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    MapFrame->setFixedSize(281, 144);
    MapImage = new QLabel(MapFrame);
    MapImage->setObjectName("MapImage");
    // Placed by the same Map values that NearestCity and MarkerPosition calculate with; the
    // picture and the calculations must keep sharing them.
    MapImage->setGeometry(Map.MapLeft, Map.MapTop, Map.MapWidth, Map.MapHeight);
    MapImage->setPixmap(ReadPixmap(FindDataFile("worldmap.png")));
    MapImage->installEventFilter(this);
    MarkerImage = new QLabel(MapFrame);
    MarkerImage->setObjectName("MarkerImage");
    MarkerImage->setGeometry(0, 0, Map.MarkerWidth, Map.MarkerHeight);
    MarkerImage->setPixmap(ReadPixmap(FindDataFile("marker.png")));
    // Without this a click on the marker would go to the marker and its parent frame, and never to
    // MapImage, where the event filter waits for it.
    MarkerImage->setAttribute(Qt::WA_TransparentForMouseEvents);
    MarkerImage->hide();

    Editor = new CityEditor(this);
    // Escape and the window's close button count as "Cancel".
    connect(this, &QDialog::rejected, this, [this] { ChosenCount = 0; });

    auto* left = new QVBoxLayout;
    left->addWidget(SearchBox);
    left->addWidget(CountriesHeading);
    left->addWidget(CountryTree, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(CitiesHeading);
    right->addWidget(CityList, 1);
    auto* lists = new QHBoxLayout;
    lists->addLayout(left, 2);
    lists->addLayout(right, 5);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(HintLabel);
    auto* row1 = new QHBoxLayout;
    row1->addWidget(AddCityButton);
    row1->addWidget(EditCityButton);
    row1->addWidget(DeleteCityButton);
    auto* row2 = new QHBoxLayout;
    row2->addStretch();
    row2->addWidget(OkButton);
    row2->addWidget(CancelButton);
    buttons->addLayout(row1);
    buttons->addStretch();
    buttons->addLayout(row2);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(MapFrame);
    bottom->addLayout(buttons, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addLayout(bottom);

    // Comes last because it uses the search box, the tree, the list and the marker, which must all
    // exist by now.
    FillTree();
}

CityPicker::~CityPicker() = default;

void CityPicker::SetMultipleChoice(bool multiple) {
    CityList->setSelectionMode(multiple ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

// Only the first ChosenCount entries count; those behind them may be left over from an earlier
// choice. The pointers refer to cities the picker does not own.
std::vector<const CityDef*> CityPicker::Chosen() const {
    return {ChosenCities.begin(), ChosenCities.begin() + ChosenCount};
}

// Rebuilds the tree from the tables and leaves the city list empty. No node is made current here,
// so a caller that wants cities shown has to choose a node or list them itself.
void CityPicker::FillTree() {
    EndSearch();
    // Clearing and refilling may change the current node; CountryChanged must not run on a
    // half-built tree.
    const QSignalBlocker block(CountryTree);
    CountryTree->clear();
    CityList->clear();
    std::vector<QTreeWidgetItem*> continents;
    for (int i = 0; i < Cities.ContinentCount(); ++i) {
        auto* node = new QTreeWidgetItem(CountryTree, {Text(Cities.Continent(i).Name)});
        node->setData(0, kValueRole, 0);
        continents.push_back(node);
    }
    auto* allCountries = new QTreeWidgetItem(CountryTree, {tr("<All Countries>")});
    allCountries->setData(0, kValueRole, 0);
    AllCitiesNode = new QTreeWidgetItem(CountryTree, {tr("<All Cities>")});
    AllCitiesNode->setData(0, kValueRole, kAllCitiesNode);
    UserCitiesNode = new QTreeWidgetItem(CountryTree, {tr("<User Cities>")});
    UserCitiesNode->setData(0, kValueRole, kUserCitiesNode);
    for (int i = 0; i < Cities.CountryCount(); ++i) {
        const CountryDef& country = Cities.Country(i);
        // Each country gets a node under "<All Countries>" and, when its continent number is
        // valid, one under that continent as well.
        QTreeWidgetItem* under[] = {country.Continent >= 0 && country.Continent < Cities.ContinentCount()
                                        ? continents[AsIndex(country.Continent)]
                                        : nullptr,
                                    allCountries};
        for (QTreeWidgetItem* parent : under) {
            if (!parent)
                continue;
            auto* node = new QTreeWidgetItem(parent, {Text(country.Name)});
            // Shifted by one because 0 means "lists nothing": country 0 gets the value 1.
            node->setData(0, kValueRole, i + 1);
        }
    }
    Selected = nullptr;
    MarkerImage->hide();
    Search.Index();
    // Remembers which load the tree shows. From here on FollowReload returns at once until the
    // tables are loaded again.
    ShownLoad = Cities.LoadCount();
}

// A daylight-saving rule in the user's language; cities share a few rules, each made once.
QString CityPicker::ShownRule(const std::string& rule) {
    auto it = ShownRules.find(rule);
    if (it == ShownRules.end())
        it = ShownRules.emplace(rule, TranslatedFromPatterns("vorda::CityTexts", rule, kRulePatterns)).first;
    return it->second;
}

// Appends one row and stores the city's address in it, so the city has to stay where it is while
// the row is used. The texts follow the order of the header labels; a city without a rule gets two
// empty ones, so that the country still lands in column 4.
void CityPicker::AddRow(CityDef& city) {
    // The standard offset as the city keeps it today (its zone's where the system knows it).
    const DateTime now = DateTimeOfUnixSeconds(std::time(nullptr));
    QStringList texts{Text(city.Name), Text(OffsetText(StandardOffsetHours(city, now), 0))};
    if (city.StartWeek != 0)
        texts << ShownRule(RuleText(city.StartWeek, city.StartDay, city.StartMonth))
              << ShownRule(RuleText(city.EndWeek, city.EndDay, city.EndMonth));
    else
        texts << QString() << QString();
    // User cities have the country -1, so their country cell stays empty, as it does for any
    // number outside the table.
    texts << (city.Country >= 0 && city.Country < Cities.CountryCount() ? Text(Cities.Country(city.Country).Name)
                                                                        : QString());
    auto* row = new CityRow(texts);
    row->setData(0, kCityRole, QVariant::fromValue(reinterpret_cast<quintptr>(&city)));
    CityList->addTopLevelItem(row);
}

// After a reload FollowReload has already found the node again by name, so the listing below reads
// the new tree and not the old one.
void CityPicker::CountryChanged() {
    FollowReload();
    EndSearch(); // a node chosen in the tree ends the search
    ListNodeCities();
}

// Fills the list for the current tree node; with no node, or with one whose value is 0, it stays
// empty. The list's signals are blocked, so CitySelectionChanged does not run, and its state is
// reset by hand at the end.
void CityPicker::ListNodeCities() {
    const QSignalBlocker block(CityList);
    CityList->clear();
    const QTreeWidgetItem* node = CountryTree->currentItem();
    const int value = node ? node->data(0, kValueRole).toInt() : 0;
    // With sorting on, every added row would be sorted in by itself; switched on again after the
    // loop, it sorts the whole list once.
    CityList->setSortingEnabled(false);
    if (value > 0) {
        for (int i = 0; i < Cities.CityCount(); ++i)
            if (Cities.City(i).Country + 1 == value)
                AddRow(Cities.City(i));
    } else if (value == kAllCitiesNode || value == kUserCitiesNode) {
        // "<All Cities>" takes the database cities first and then shares the loop below, which
        // adds the user cities for both nodes.
        if (value == kAllCitiesNode)
            for (int i = 0; i < Cities.CityCount(); ++i)
                AddRow(Cities.City(i));
        for (int i = 0; i < Cities.UserCityCount(); ++i)
            AddRow(Cities.UserCity(i));
    }
    // The order the user chose by the headers stays.
    CityList->setSortingEnabled(true);
    FitColumns();
    Selected = nullptr;
    EnableUserCityButtons(false);
    MarkerImage->hide();
}

bool CityPicker::Searching() const {
    return !SearchBox->text().trimmed().isEmpty();
}

void CityPicker::SearchChanged() {
    FollowReload();
    // A text of blanks alone counts as no search and comes here too.
    if (!Searching()) {
        // Back to the tree's node, with the city found last selected in it.
        const CityDef* found = Selected;
        // Resets Selected, which is why the city was saved first. It is likely to be in the new
        // list, since ShowInTree moved the tree to its country when it was selected.
        CountryChanged();
        for (int i = 0; found && i < CityList->topLevelItemCount(); ++i)
            if (CityOf(CityList->topLevelItem(i)) == found) {
                CityList->setCurrentItem(CityList->topLevelItem(i));
                CityList->scrollToItem(CityList->topLevelItem(i));
            }
        return;
    }
    // ListHits leaves nothing selected. Its signal block has ended when the first hit is made
    // current below, so CitySelectionChanged runs and Enter can accept that hit at once.
    ListHits();
    if (CityList->topLevelItemCount() > 0)
        CityList->setCurrentItem(CityList->topLevelItem(0));
}

void CityPicker::ListHits() {
    const QSignalBlocker block(CityList);
    CityList->clear();
    // Best match first: the header's order applies again when the search ends.
    CityList->setSortingEnabled(false);
    for (CityDef* city : Search.Find(SearchBox->text().toStdString(), kMaxHits))
        AddRow(*city);
    // Cities of the same name are told apart by their country, so it stands next to the name
    // during a search.
    ShowCountryColumnBesideName(true);
    FitColumns();
    Selected = nullptr;
    EnableUserCityButtons(false);
    MarkerImage->hide();
}

// Brings tree and list up to date after the tables were loaded again and returns true if it had
// to. It notes what is shown, rebuilds through FillTree, then restores the node, the search or
// listing, and the selection. Without it the rows could point at cities that are no longer the
// ones they name.
bool CityPicker::FollowReload() {
    if (ShownLoad == Cities.LoadCount())
        return false;
    // What the user sees, by name: the tree's node, the search and the chosen rows. A row
    // of a user city keeps its city, which a load leaves where it is.
    struct ShownRow {
        QString Name;
        QString Country;
        const CityDef* UserCity = nullptr;
    };
    // Name and country are taken from the row's texts, which still show what the user saw before
    // the load. A negative DatabasePosition marks a user city.
    const auto shown = [this](const QTreeWidgetItem* row) {
        const CityDef* city = CityOf(row);
        return ShownRow{row->text(0), row->text(kCountryColumn), Cities.DatabasePosition(city) < 0 ? city : nullptr};
    };
    // The whole path from the top is kept, because a country can stand under its continent and
    // under "<All Countries>", and its name alone would not tell which node was current.
    QStringList nodePath;
    for (const QTreeWidgetItem* node = CountryTree->currentItem(); node; node = node->parent())
        nodePath.prepend(node->text(0));
    // Copied now, as FillTree ends the search and clears the box.
    const QString search = SearchBox->text();
    std::vector<ShownRow> chosen;
    std::optional<ShownRow> current;
    for (int i = 0; i < CityList->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = CityList->topLevelItem(i);
        if (!row->isSelected())
            continue;
        chosen.push_back(shown(row));
        if (row == CityList->currentItem())
            current = chosen.back();
    }

    FillTree();
    QTreeWidgetItem* node = nullptr;
    // Walks down one level per name. If a name is gone, node ends up null, no node is current, and
    // without a search the list stays empty.
    for (const QString& text : nodePath) {
        QTreeWidgetItem* parent = node;
        node = nullptr;
        const int count = parent ? parent->childCount() : CountryTree->topLevelItemCount();
        for (int i = 0; i < count && !node; ++i) {
            QTreeWidgetItem* child = parent ? parent->child(i) : CountryTree->topLevelItem(i);
            if (child->text(0) == text)
                node = child;
        }
        if (!node)
            break;
    }
    {
        const QSignalBlocker block(CountryTree);
        CountryTree->setCurrentItem(node);
    }
    if (!search.trimmed().isEmpty()) {
        // Going through textChanged would run SearchChanged, which selects the first hit; here the
        // former rows are to be selected again.
        const QSignalBlocker block(SearchBox);
        SearchBox->setText(search);
        ListHits();
    } else {
        ListNodeCities();
    }

    // User cities are recognised by address, database cities by name and country, since a load may
    // put other cities at the old places.
    const auto matches = [this](const ShownRow& row, const QTreeWidgetItem* now) {
        if (row.UserCity)
            return CityOf(now) == row.UserCity;
        return Cities.DatabasePosition(CityOf(now)) >= 0 && now->text(0) == row.Name &&
               now->text(kCountryColumn) == row.Country;
    };
    for (int i = 0; current && i < CityList->topLevelItemCount(); ++i)
        if (matches(*current, CityList->topLevelItem(i))) {
            CityList->setCurrentItem(CityList->topLevelItem(i));
            CityList->scrollToItem(CityList->topLevelItem(i));
        }
    // Comes after the current row is set, because setting it replaces the selection; the other
    // chosen rows are added to it here. Signals are not blocked, so CitySelectionChanged sets
    // Selected from the new rows; its own call of FollowReload returns at once.
    for (int i = 0; i < CityList->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = CityList->topLevelItem(i);
        if (std::any_of(chosen.begin(), chosen.end(), [&](const ShownRow& r) { return matches(r, row); }))
            row->setSelected(true);
    }
    return true;
}

// Clears the search without listing anything; the caller does that.
void CityPicker::EndSearch() {
    if (Searching()) {
        // An unblocked clear would run SearchChanged, which calls CountryChanged and so comes back
        // here.
        const QSignalBlocker block(SearchBox);
        SearchBox->clear();
    }
    ShowCountryColumnBesideName(false);
}

void CityPicker::ShowCountryColumnBesideName(bool beside) {
    QHeaderView* header = CityList->header();
    // Moves by place on the screen: from place 4 to 1 the order becomes Name, Country, GMT Offset,
    // DST Start, DST End, and moving back to 4 restores it.
    header->moveSection(header->visualIndex(kCountryColumn), beside ? 1 : kCountryColumn);
}

// Goes through the tree from the top and returns the first match. The continents come before "<All
// Countries>", so a country is found under its continent if it has a node there. Null when no node
// has the value.
QTreeWidgetItem* CityPicker::NodeWithValue(int value) const {
    for (QTreeWidgetItemIterator it(CountryTree); *it; ++it)
        if ((*it)->data(0, kValueRole).toInt() == value)
            return *it;
    return nullptr;
}

void CityPicker::ShowInTree(const CityDef& city) {
    QTreeWidgetItem* node = city.Country == -1 ? UserCitiesNode : NodeWithValue(city.Country + 1);
    if (!node)
        return;
    // Otherwise the change of node would run CountryChanged, which ends the very search whose hit
    // is being shown.
    const QSignalBlocker block(CountryTree);
    CountryTree->setCurrentItem(node);
    CountryTree->scrollToItem(node);
}

// Returns true for a key it has dealt with, which then goes no further. Enter therefore does not
// also press the default button, and the arrows do not reach the text box.
bool CityPicker::SearchKey(QKeyEvent& key) {
    switch (key.key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        MoveThroughHits(key.key());
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        AcceptChoice();
        return true;
    case Qt::Key_Escape:
        // A first Escape empties the box and a second one closes the dialog.
        if (SearchBox->text().isEmpty())
            return false; // the dialog's own: Cancel
        SearchBox->clear();
        return true;
    default:
        return false;
    }
}

void CityPicker::MoveThroughHits(int key) {
    const int rows = CityList->topLevelItemCount();
    // Besides having nothing to move to, an empty list would give std::clamp an upper bound of -1,
    // below its lower bound.
    if (rows == 0)
        return;
    QTreeWidgetItem* current = CityList->currentItem();
    // With no current row the count starts at -1, so Down leads to row 0, and Up is clamped to row
    // 0 as well.
    const int row = current ? CityList->indexOfTopLevelItem(current) : -1;
    const int rowHeight = std::max(1, CityList->sizeHintForRow(0));
    // One row less than fits, so a row of the old page stays in view: a height of 300 with rows of
    // 20 gives steps of 14. Both max calls guard against a row height or a step below 1.
    const int page = std::max(1, CityList->viewport()->height() / rowHeight - 1);
    const int step = key == Qt::Key_Up ? -1 : key == Qt::Key_Down ? 1 : key == Qt::Key_PageUp ? -page : page;
    QTreeWidgetItem* next = CityList->topLevelItem(std::clamp(row + step, 0, rows - 1));
    // The focus stays in the box, so typing goes on.
    CityList->setCurrentItem(next);
    CityList->scrollToItem(next);
}

void CityPicker::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FollowReload();
    // The user cities as they are now; only the picker changes them while it is open.
    Search.Index();
    // Measured now, the names cost a search's first key press nothing.
    for (int i = 0; i < Cities.CityCount(); ++i)
        TextWidth(Text(Cities.City(i).Name));
    for (int i = 0; i < Cities.CountryCount(); ++i)
        TextWidth(Text(Cities.Country(i).Name));
    // A search left in the box is run again, because its hits may have changed with the tables or
    // the user cities.
    if (Searching())
        SearchChanged();
    // Typing searches at once; a search left from the last opening is replaced by it.
    SearchBox->setFocus(Qt::OtherFocusReason);
    SearchBox->selectAll();
}

// Looks the width up in TextWidths and measures a text only the first time. The stored widths hold
// for one font, so a changed list font empties them all.
int CityPicker::TextWidth(const QString& text) {
    // Measuring is the costly part of a search's key press; the same names come back at the next.
    if (CityList->font() != MeasuredFont) {
        MeasuredFont = CityList->font();
        TextWidths.clear();
    }
    const auto known = TextWidths.constFind(text);
    if (known != TextWidths.constEnd())
        return *known;
    return *TextWidths.insert(text, QFontMetrics(MeasuredFont).horizontalAdvance(text));
}

void CityPicker::FitColumns() {
    // Each column as wide as its header and its widest text with the item's margins (what the
    // list's own fitting would measure, without its cost per row), at least as wide as its own width.
    const int margins = 2 * (CityList->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, CityList) + 1);
    IndexedArray<int, kColumnCount> widths{};
    for (int i = 0; i < kColumnCount; ++i)
        widths[i] = std::max(kColumnWidths[i], CityList->header()->sectionSizeHint(i));
    for (int r = 0; r < CityList->topLevelItemCount(); ++r) {
        const QTreeWidgetItem* row = CityList->topLevelItem(r);
        for (int i = 0; i < kColumnCount; ++i)
            widths[i] = std::max(widths[i], TextWidth(row->text(i)) + margins);
    }
    for (int i = 0; i < kColumnCount; ++i)
        CityList->setColumnWidth(i, widths[i]);
}

void CityPicker::EnableUserCityButtons(bool enabled) {
    EditCityButton->setEnabled(enabled);
    DeleteCityButton->setEnabled(enabled);
}

// Decides which single city the marker, the buttons and EditCity go by when several rows are
// selected: the current row if it is selected, otherwise the last one of selectedItems.
void CityPicker::CitySelectionChanged() {
    FollowReload();
    QTreeWidgetItem* row = CityList->currentItem();
    if (!row || !row->isSelected()) {
        const QList<QTreeWidgetItem*> rows = CityList->selectedItems();
        if (rows.isEmpty()) {
            // The last selected row was deselected (Ctrl-click): no city is chosen any more.
            Selected = nullptr;
            EnableUserCityButtons(false);
            MarkerImage->hide();
            return;
        }
        row = rows.back();
    }
    Selected = CityOf(row);
    if (Searching())
        ShowInTree(*Selected);
    // The country -1 marks a user city. Only these can be edited or deleted, and they get no
    // marker, as the editor asks for no place on the map.
    const bool user = Selected->Country == -1;
    EnableUserCityButtons(user);
    if (user)
        MarkerImage->hide();
    else
        ShowMarker(*Selected);
}

void CityPicker::ShowMarker(const CityDef& city) {
    const MapPoint p = MarkerPosition(city, Map);
    // The point is relative to MapFrame, the marker's parent, while the mouse positions given to
    // PickNearestCity are relative to MapImage.
    MarkerImage->move(p.X, p.Y);
    MarkerImage->show();
    MarkerImage->raise();
}

// Selects the database city closest to a point of the map picture; x and y are pixels within
// MapImage.
void CityPicker::PickNearestCity(int x, int y) {
    FollowReload();
    // When this changes the node, CountryChanged runs at once, ends a search and lists all cities,
    // so the row looked for below is there.
    CountryTree->setCurrentItem(AllCitiesNode);
    // A position in the database cities, or negative when none was found; the selection is then
    // left as it is.
    const int nearest = NearestCity(Cities, x, y, Map);
    if (nearest < 0)
        return;
    // Rows picked earlier must not stay selected beside the new one when several may be chosen.
    CityList->clearSelection();
    for (int i = 0; i < CityList->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = CityList->topLevelItem(i);
        if (CityOf(row) == &Cities.City(nearest)) {
            CityList->setCurrentItem(row);
            row->setSelected(true);
            CityList->scrollToItem(row);
            break;
        }
    }
}

bool CityPicker::eventFilter(QObject* watched, QEvent* event) {
    if (watched == SearchBox && event->type() == QEvent::KeyPress)
        return SearchKey(*static_cast<QKeyEvent*>(event));
    if (watched == MapImage) {
        if (event->type() == QEvent::MouseButtonPress) {
            const auto* e = static_cast<QMouseEvent*>(event);
            PickNearestCity(e->position().toPoint().x(), e->position().toPoint().y());
            return true;
        }
        if (event->type() == QEvent::MouseMove) {
            const auto* e = static_cast<QMouseEvent*>(event);
            // Dragging with the left button held keeps picking the city nearest to the pointer.
            if (e->buttons() & Qt::LeftButton)
                PickNearestCity(e->position().toPoint().x(), e->position().toPoint().y());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CityPicker::AcceptChoice() {
    FollowReload();
    // The dialog stays open, so OK cannot close it without a city.
    if (!Selected) {
        ShowNotice(tr("Please click on a city to continue."), NoticeKind::Information, this);
        return;
    }
    ChosenCount = 0;
    // Takes the selected rows from top to bottom, in the order shown; once kMaxChosen are taken,
    // further ones are left out.
    for (int i = 0; i < CityList->topLevelItemCount() && ChosenCount < kMaxChosen; ++i) {
        const QTreeWidgetItem* row = CityList->topLevelItem(i);
        if (row->isSelected())
            ChosenCities[ChosenCount++] = CityOf(row);
    }
    // Called after the cities are stored, so that whoever reacts to the closing finds them in
    // Chosen.
    accept();
}

void CityPicker::CancelChoice() {
    ChosenCount = 0;
    reject();
}

// Shows the editor until the entry is valid or the user cancels. The editor keeps its fields
// between rounds, so after a notice the user corrects the entry instead of typing it again.
void CityPicker::AddCity() {
    for (;;) {
        if (ShowModal(*Editor) != QDialog::Accepted)
            return;
        auto city = std::make_unique<CityDef>();
        if (Editor->ReadEditor(*city)) {
            // The tables own the city from here on.
            Cities.AddUserCity(std::move(city));
            break;
        }
    }
    CityList->clearSelection();
    RefreshUserCities();
}

void CityPicker::EditCity() {
    FollowReload();
    if (!Selected) {
        ShowNotice(tr("Please select a city to edit."), NoticeKind::Information, this);
        return;
    }
    // The city itself is edited and not a copy. That works because ReadEditor leaves its record
    // unchanged until every field is valid, so cancelling after a refused entry keeps the old
    // values.
    CityDef& city = *Selected;
    // Filled once, before the loop; filling again in each round would throw away what the user
    // typed.
    Editor->FillFrom(city);
    do {
        if (ShowModal(*Editor) != QDialog::Accepted)
            return;
    } while (!Editor->ReadEditor(city));
    CityList->clearSelection();
    RefreshUserCities();
}

// Works on all selected rows, unlike EditCity, which takes Selected alone.
void CityPicker::DeleteCities() {
    FollowReload();
    if (CityList->selectedItems().isEmpty())
        ShowNotice(tr("Please select a city to delete."), NoticeKind::Information, this);
    // Row order, collected first: deleting changes the rows' cities.
    std::vector<CityDef*> cities;
    for (int i = 0; i < CityList->topLevelItemCount(); ++i)
        if (CityList->topLevelItem(i)->isSelected())
            cities.push_back(CityOf(CityList->topLevelItem(i)));
    for (CityDef* city : cities)
        Cities.DeleteUserCity(*city, *Users);
    RefreshUserCities();
}

// Ends every change to the user cities by showing them in the list, with no city selected.
void CityPicker::RefreshUserCities() {
    // Making the current node current again sends no signal, so the list is refilled directly in
    // that case; otherwise the change of node does it.
    if (CountryTree->currentItem() == UserCitiesNode)
        CountryChanged();
    else
        CountryTree->setCurrentItem(UserCitiesNode);
    Selected = nullptr;
    EnableUserCityButtons(false);
    // The search index has to follow the changed cities before the next search. The items and the
    // listeners come last, when the picker itself is up to date.
    Search.Index();
    Items.RefreshAll();
    emit UserCitiesChanged();
}

} // namespace vorda

/*
 * Lets the user pick cities from a tree of countries, a sortable list or a world map, and add,
 * edit or delete user cities. Choosing a tree node rebuilds the list; selecting a row sets
 * Selected, the buttons for user cities and the map marker; a map click selects the nearest city's
 * row and so takes the same path. OK copies the selected rows into ChosenCities, which Chosen
 * hands to the caller. Rows and Selected hold plain addresses of cities, so the list is rebuilt
 * after user cities change.
 */
#include "timezone/CityPicker.h"

#include "model/ItemList.h"
#include "model/Vorda.h"
#include "platform/MessageBox.h"
#include "platform/ModalDialog.h"
#include "platform/Paths.h"
#include "timezone/CityEditor.h"
#include "timezone/CityTexts.h"
#include "timezone/TimeZoneRules.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// On tree nodes: 0 for a node that lists no cities, a country's index plus 1, or one of the two
// special node constants. These constants must be negative, because TreeView1Change takes every
// positive value for a country.
constexpr int kValueRole = Qt::UserRole;
// On list rows: the address of the row's city, stored as an integer and turned back by CityOf.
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

// The address is good only while the city exists, so a row must not be used after its city was
// deleted.
CityDef* CityOf(const QTreeWidgetItem* row) {
    return reinterpret_cast<CityDef*>(row->data(0, kCityRole).value<quintptr>());
}

QString Text(const std::string& s) {
    return QString::fromStdString(s);
}

// Rows sort as the user reads names, accents and case included.
class CityRow final : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    // Compares the displayed text of whichever column the list is sorted by, so offsets sort as
    // text too. A row outside a tree compares by its first column.
    bool operator<(const QTreeWidgetItem& other) const override {
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        return QString::localeAwareCompare(text(column), other.text(column)) < 0;
    }
};

// Connects DeleteUserCity to the item list and to a question box above parent. Cities are compared
// by address, so an item showing another city with the same name does not count as a user of this
// one.
UserCityDeleteHooks ItemListHooks(QWidget* parent) {
    UserCityDeleteHooks hooks;
    hooks.IsUsed = [](const CityDef& city) {
        const ItemList& items = Items();
        for (int i = 0; i < items.Count(); ++i)
            if (items[i]->City == &city)
                return true;
        return false;
    };
    hooks.Confirm = [parent](const std::string& question) { return Confirm(Text(question), parent); };
    hooks.CloseItemsUsing = [](const CityDef& city) {
        // From the end, as removing an item moves the last one into its place.
        ItemList& items = Items();
        // The item that moves into place i comes from a position already checked, so none is
        // missed. The count is read again at each step because the list shrinks during the loop.
        for (int i = items.Count() - 1; i >= 0; --i)
            if (i < items.Count() && items[i]->City == &city)
                items.DestroyItem(items[i]);
    };
    return hooks;
}

} // namespace

// Creates the widgets with the dialog or one of its panels as parent, so Qt deletes them along
// with it. FillTree has to come last, as it uses the tree, the list and the marker.
CityPicker::CityPicker(QWidget* parent)
    : QDialog(parent)
    , DeleteHooks(ItemListHooks(this)) {
    setObjectName("PickCity");
    setWindowTitle("Please select a city");
    setFixedWidth(840);
    setMinimumHeight(300);

    Panel3 = Heading("Panel3", "Countries", this);
    TreeView1 = new QTreeWidget(this);
    TreeView1->setObjectName("TreeView1");
    TreeView1->setHeaderHidden(true);
    TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(TreeView1, &QTreeWidget::currentItemChanged, this, [this] { TreeView1Change(); });

    Panel5 = Heading("Panel5", "Cities", this);
    ListView1 = new QTreeWidget(this);
    ListView1->setObjectName("ListView1");
    ListView1->setRootIsDecorated(false);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setHeaderLabels({"Name", "GMT Offset", "DST Start", "DST End", "Country"});
    const int widths[] = {100, 80, 140, 140, 140};
    for (int i = 0; i < 5; ++i)
        ListView1->setColumnWidth(i, widths[i]);
    ListView1->setSortingEnabled(true);
    ListView1->sortByColumn(0, Qt::AscendingOrder);
    ListView1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ListView1, &QTreeWidget::itemSelectionChanged, this, &CityPicker::ListView1SelectItem);
    connect(ListView1, &QTreeWidget::itemDoubleClicked, this, [this] { Button1Click(); });

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    // The menu runs the same handlers as the buttons but its entries are never disabled, so the
    // handlers have to check for a selection themselves.
    connect(PopupMenu1->addAction("Add"), &QAction::triggered, this, &CityPicker::Button3Click);
    connect(PopupMenu1->addAction("Edit"), &QAction::triggered, this, &CityPicker::Button4Click);
    connect(PopupMenu1->addAction("Delete"), &QAction::triggered, this, &CityPicker::Button5Click);
    connect(ListView1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(ListView1->viewport()->mapToGlobal(at)); });

    Label1 = new QLabel("Select Country and City, then press OK", this);
    Label1->setObjectName("Label1");
    Button1 = Button("Button1", "OK", this);
    Button1->setDefault(true);
    Button2 = Button("Button2", "Cancel", this);
    Button3 = Button("Button3", "Add City", this);
    Button4 = Button("Button4", "Edit City", this);
    Button5 = Button("Button5", "Delete City", this);
    // Off until a user city is selected; ListView1SelectItem switches them with each selection.
    Button4->setEnabled(false);
    Button5->setEnabled(false);
    connect(Button1, &QPushButton::clicked, this, &CityPicker::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &CityPicker::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &CityPicker::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &CityPicker::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &CityPicker::Button5Click);

    Panel6 = new QFrame(this);
    Panel6->setObjectName("Panel6");
    Panel6->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel6->setFixedSize(281, 144);
    Image1 = new QLabel(Panel6);
    Image1->setObjectName("Image1");
    // The picture is placed with the same geometry that MarkerPosition and NearestCity calculate
    // with. If the two differed, the marker and the clicks would no longer match the drawn map.
    Image1->setGeometry(Map.MapLeft, Map.MapTop, Map.MapWidth, Map.MapHeight);
    Image1->setPixmap(QPixmap(QString::fromStdString(FindDataFile("worldmap.png"))));
    // QLabel has no signal for mouse presses, so eventFilter picks them up from here.
    Image1->installEventFilter(this);
    Image2 = new QLabel(Panel6);
    Image2->setObjectName("Image2");
    Image2->setGeometry(0, 0, Map.MarkerWidth, Map.MarkerHeight);
    Image2->setPixmap(QPixmap(QString::fromStdString(FindDataFile("marker.png"))));
    // Lets a click on the marker through to the map below it; otherwise the marker would block the
    // spot it covers.
    Image2->setAttribute(Qt::WA_TransparentForMouseEvents);
    Image2->hide();

    Editor = new CityEditor(this);
    // Escape and the window's close button count as "Cancel".
    connect(this, &QDialog::rejected, this, [this] { ChosenCount = 0; });

    auto* left = new QVBoxLayout;
    left->addWidget(Panel3);
    left->addWidget(TreeView1, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(Panel5);
    right->addWidget(ListView1, 1);
    auto* lists = new QHBoxLayout;
    lists->addLayout(left, 2);
    lists->addLayout(right, 5);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(Label1);
    auto* row1 = new QHBoxLayout;
    row1->addWidget(Button3);
    row1->addWidget(Button4);
    row1->addWidget(Button5);
    auto* row2 = new QHBoxLayout;
    row2->addStretch();
    row2->addWidget(Button1);
    row2->addWidget(Button2);
    buttons->addLayout(row1);
    buttons->addStretch();
    buttons->addLayout(row2);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Panel6);
    bottom->addLayout(buttons, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addLayout(bottom);

    FillTree();
}

CityPicker::~CityPicker() = default;

void CityPicker::SetMultipleChoice(bool multiple) {
    ListView1->setSelectionMode(multiple ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

// Returns addresses of the cities themselves, not copies, in the order the rows were shown. Empty
// after Cancel.
std::vector<const CityDef*> CityPicker::Chosen() const {
    return {ChosenCities.begin(), ChosenCities.begin() + ChosenCount};
}

void CityPicker::FillTree() {
    // Keeps the tree from calling TreeView1Change while its nodes are being removed and added.
    const QSignalBlocker block(TreeView1);
    TreeView1->clear();
    ListView1->clear();
    std::vector<QTreeWidgetItem*> continents;
    for (int i = 0; i < ContinentCount(); ++i) {
        auto* node = new QTreeWidgetItem(TreeView1, {Text(Continents[i].Name)});
        node->setData(0, kValueRole, 0);
        continents.push_back(node);
    }
    auto* allCountries = new QTreeWidgetItem(TreeView1, {"<All Countries>"});
    allCountries->setData(0, kValueRole, 0);
    // Clearing the tree deleted the old nodes, so both special node pointers have to be set anew
    // on each fill.
    AllCitiesNode = new QTreeWidgetItem(TreeView1, {"<All Cities>"});
    AllCitiesNode->setData(0, kValueRole, kAllCitiesNode);
    UserCitiesNode = new QTreeWidgetItem(TreeView1, {"<User Cities>"});
    UserCitiesNode->setData(0, kValueRole, kUserCitiesNode);
    for (int i = 0; i < CountryCount(); ++i) {
        const CountryDef& country = Countries[i];
        // A country appears under its continent and again under "<All Countries>". One whose
        // continent index is outside the table appears only in the second place.
        QTreeWidgetItem* under[] = {
            country.Continent >= 0 && country.Continent < ContinentCount() ? continents[country.Continent] : nullptr,
            allCountries};
        for (QTreeWidgetItem* parent : under) {
            if (!parent)
                continue;
            auto* node = new QTreeWidgetItem(parent, {Text(country.Name)});
            // Shifted by one because 0 already means a node without cities: the country at index 0
            // gets 1, the one at index 4 gets 5.
            node->setData(0, kValueRole, i + 1);
        }
    }
    Selected = nullptr;
    Image2->hide();
}

// The texts must follow the column order of the header labels. Without daylight saving two empty
// texts take the rule columns, so that the country still lands in the fifth. A user city has
// country -1 and gets an empty country text.
void CityPicker::AddRow(CityDef& city) {
    QStringList texts{Text(city.Name), Text(OffsetText(city, 0, false))};
    if (city.StartWeek != 0)
        texts << Text(RuleText(city.StartWeek, city.StartDay, city.StartMonth))
              << Text(RuleText(city.EndWeek, city.EndDay, city.EndMonth));
    else
        texts << QString() << QString();
    texts << (city.Country >= 0 && city.Country < CountryCount() ? Text(Countries[city.Country].Name) : QString());
    auto* row = new CityRow(texts);
    row->setData(0, kCityRole, QVariant::fromValue(reinterpret_cast<quintptr>(&city)));
    ListView1->addTopLevelItem(row);
}

void CityPicker::TreeView1Change() {
    // Clearing the list would otherwise run ListView1SelectItem in the middle of the rebuild.
    const QSignalBlocker block(ListView1);
    ListView1->clear();
    const QTreeWidgetItem* node = TreeView1->currentItem();
    const int value = node ? node->data(0, kValueRole).toInt() : 0;
    // With sorting on, each added row would be sorted in at once; the rows are added unsorted and
    // sorted once at the end. This also returns the list to ascending names, whatever column the
    // user had chosen.
    ListView1->setSortingEnabled(false);
    if (value > 0) {
        for (int i = 0; i < CityCount(); ++i)
            if (Cities[i].Country + 1 == value)
                AddRow(Cities[i]);
    } else if (value == kAllCitiesNode || value == kUserCitiesNode) {
        // "<All Cities>" lists the database cities and then falls through to the user cities;
        // "<User Cities>" lists only the latter.
        if (value == kAllCitiesNode)
            for (int i = 0; i < CityCount(); ++i)
                AddRow(Cities[i]);
        for (int i = 0; i < UserCityCount(); ++i)
            AddRow(UserCity(i));
    }
    ListView1->setSortingEnabled(true);
    ListView1->sortByColumn(0, Qt::AscendingOrder);
    // The rows were replaced, so the earlier selection no longer belongs to anything in the list.
    Selected = nullptr;
    Image2->hide();
}

void CityPicker::ListView1SelectItem() {
    // The current row need not be selected, for example after Ctrl+click has deselected it;
    // another selected row then stands in. With nothing selected the method returns and leaves
    // Selected as it was.
    QTreeWidgetItem* row = ListView1->currentItem();
    if (!row || !row->isSelected()) {
        const QList<QTreeWidgetItem*> rows = ListView1->selectedItems();
        if (rows.isEmpty())
            return;
        row = rows.back();
    }
    Selected = CityOf(row);
    // AddUserCity gives each user city the country -1. The editor asks for no latitude or
    // longitude, so the marker is hidden for these cities instead of pointing to a place nobody
    // entered.
    const bool user = Selected->Country == -1;
    Button4->setEnabled(user);
    Button5->setEnabled(user);
    if (user)
        Image2->hide();
    else
        ShowMarker(*Selected);
}

// The marker is a child of Panel6, so the frame coordinates from MarkerPosition can be used
// directly. With MapGeometry's default values, latitude 0 and longitude 0 put its corner at about
// (137, 68): half the map size, plus the margin of 2, minus half the marker, 3.
void CityPicker::ShowMarker(const CityDef& city) {
    const MapPoint p = MarkerPosition(city, Map);
    Image2->move(p.X, p.Y);
    Image2->show();
    Image2->raise();
}

void CityPicker::MapClick(int x, int y) {
    // Comes first because the nearest city may belong to a country that is not listed. Changing
    // the node runs TreeView1Change at once, so the rows are ready for the search below.
    TreeView1->setCurrentItem(AllCitiesNode);
    const int nearest = NearestCity(x, y, Map);
    if (nearest < 0)
        return;
    // Drops earlier choices, so that in multiple choice too a map click leaves just one city
    // selected.
    ListView1->clearSelection();
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = ListView1->topLevelItem(i);
        // Rows are in sorted order, so the index in Cities says nothing about the row; the address
        // identifies it.
        if (CityOf(row) == &Cities[nearest]) {
            ListView1->setCurrentItem(row);
            row->setSelected(true);
            ListView1->scrollToItem(row);
            break;
        }
    }
}

// A press with any button picks a city, and dragging with the left button keeps picking as the
// mouse moves. Presses and moves on the map are consumed here; everything else goes on to QDialog.
bool CityPicker::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Image1) {
        if (event->type() == QEvent::MouseButtonPress) {
            const auto* e = static_cast<QMouseEvent*>(event);
            MapClick(e->position().toPoint().x(), e->position().toPoint().y());
            return true;
        }
        if (event->type() == QEvent::MouseMove) {
            const auto* e = static_cast<QMouseEvent*>(event);
            if (e->buttons() & Qt::LeftButton)
                MapClick(e->position().toPoint().x(), e->position().toPoint().y());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Also runs on a double-click in the list. The rows are read from top to bottom, so the cities are
// chosen in displayed order rather than in the order of the clicks, and those beyond kMaxChosen
// are left out.
void CityPicker::Button1Click() {
    if (!Selected) {
        ShowNotice("Please click on a city to continue.", NoticeKind::Information, this);
        return;
    }
    ChosenCount = 0;
    for (int i = 0; i < ListView1->topLevelItemCount() && ChosenCount < kMaxChosen; ++i) {
        const QTreeWidgetItem* row = ListView1->topLevelItem(i);
        if (row->isSelected())
            ChosenCities[ChosenCount++] = CityOf(row);
    }
    accept();
}

void CityPicker::Button2Click() {
    ChosenCount = 0;
    reject();
}

// Repeats until the input is valid or the user cancels. Each round reads into a new city, which is
// dropped when ReadEditor refuses, so only a complete one reaches the user-city list. The fields
// are not reset first and show what the editor last held.
void CityPicker::Button3Click() {
    for (;;) {
        if (ShowModal(*Editor) != QDialog::Accepted)
            return;
        auto city = std::make_unique<CityDef>();
        if (Editor->ReadEditor(*city)) {
            AddUserCity(std::move(city));
            break;
        }
    }
    ListView1->clearSelection();
    RefreshUserCities();
}

void CityPicker::Button4Click() {
    if (!Selected) {
        ShowNotice("Please select a city to edit.", NoticeKind::Information, this);
        return;
    }
    // The city is changed in place, so items that point to it stay valid and take up the new
    // values with the refresh. Refused input leaves it unchanged and opens the editor again.
    CityDef& city = *Selected;
    Editor->FillFrom(city);
    do {
        if (ShowModal(*Editor) != QDialog::Accepted)
            return;
    } while (!Editor->ReadEditor(city));
    ListView1->clearSelection();
    RefreshUserCities();
}

void CityPicker::Button5Click() {
    if (ListView1->selectedItems().isEmpty())
        ShowNotice("Please select a city to delete.", NoticeKind::Information, this);
    // Row order, collected first: deleting changes the rows' cities.
    std::vector<CityDef*> cities;
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i)
        if (ListView1->topLevelItem(i)->isSelected())
            cities.push_back(CityOf(ListView1->topLevelItem(i)));
    // Each city is handled by itself: refusing the question for one keeps that city and goes on to
    // the next. Deleting a city does not move the others in memory, so the remaining addresses
    // stay good.
    for (CityDef* city : cities)
        DeleteUserCity(*city, DeleteHooks);
    RefreshUserCities();
}

// Shows the user cities again after a change and clears the selection. Setting the node that is
// already current sends no signal, so in that case the list is rebuilt by a direct call. Either
// way the rows of deleted cities disappear.
void CityPicker::RefreshUserCities() {
    if (TreeView1->currentItem() == UserCitiesNode)
        TreeView1Change();
    else
        TreeView1->setCurrentItem(UserCitiesNode);
    Selected = nullptr;
    Button4->setEnabled(false);
    Button5->setEnabled(false);
    // Last, once the city data and the list are up to date, so that the items show the changed
    // cities.
    Vorda::RefreshAll();
}

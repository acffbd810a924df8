#pragma once

#include "base/IndexedArray.h"
#include "dialogs/ItemCityUsers.h"
#include "timezone/CityMap.h"
#include "timezone/CitySearch.h"
#include "timezone/CityTables.h"

#include <QDialog>
#include <QFont>
#include <QHash>
#include <QString>

#include <array>
#include <map>
#include <string>
#include <vector>

class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace vorda {

class CityEditor;

// The city picker: a search box, a tree of continents and countries, the cities
// of the chosen node (or the cities found) with their offset and rule, a world
// map on which a click picks the nearest city, and the user cities' add, edit
// and delete.
class CityPicker final : public QDialog {
    Q_OBJECT
public:
    static constexpr int kMaxChosen = 100;
    // Values carried by the tree's nodes besides country positions (1-based).
    static constexpr int kAllCitiesNode = -1;
    static constexpr int kUserCitiesNode = -2;
    // Cities listed for a search at most, best first.
    static constexpr int kMaxHits = 100;

    // Lists the cities of the tables; deleting a user city closes the items of the list that show it.
    CityPicker(CityTables& cities, ItemList& items, QWidget* parent = nullptr);
    ~CityPicker() override;

    // Several rows may be chosen (clock creation) or one ("Set City").
    void SetMultipleChoice(bool multiple);
    // Rebuilds the tree from the tables.
    void FillTree();
    // Lists "<User Cities>", clears the selected city, re-applies every item's
    // city and reports UserCitiesChanged (after every add, edit and delete).
    void RefreshUserCities();

    // Result of the last "OK"; empty after "Cancel".
    int ChosenCount = 0;
    IndexedArray<const CityDef*, kMaxChosen> ChosenCities{};
    std::vector<const CityDef*> Chosen() const;
    // The city of the row selected last; null after the tree's selection changed.
    CityDef* SelectedCity() const { return Selected; }

    // What deleting asks of the items and the user: by default the item list and a
    // confirmation box over the picker.
    void UseCityUsers(CityUsers& users) { Users = &users; }

    // Handlers (public so that tests drive them as the controls do).
    void CountryChanged();
    // Lists the cities the search box's text finds and selects the first; an
    // empty box lists the tree's node again.
    void SearchChanged();
    void CitySelectionChanged();
    void PickNearestCity(int x, int y);
    void AcceptChoice();
    void CancelChoice();
    void AddCity();
    void EditCity();
    void DeleteCities();

    QLineEdit* SearchBox;
    QFrame* CountriesHeading;
    QTreeWidget* CountryTree;
    QFrame* CitiesHeading;
    QTreeWidget* CityList;
    QLabel* HintLabel;
    QPushButton* OkButton;
    QPushButton* CancelButton;
    QPushButton* AddCityButton;
    QPushButton* EditCityButton;
    QPushButton* DeleteCityButton;
    QFrame* MapFrame;
    QLabel* MapImage;
    QLabel* MarkerImage;
    QMenu* CityMenu;
    CityEditor* Editor;

signals:
    // A user city was added, edited or deleted.
    void UserCitiesChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // After the tables were loaded again (a new database installed while the picker was
    // open or hidden), the tree, the rows and the chosen rows are made anew from them and
    // found by name: the user sees what they saw, and every handler then works on the
    // cities the rows show. False when the tables are the ones shown.
    bool FollowReload();
    // The rows of the tree's node, or of the search box's hits, with none chosen.
    void ListNodeCities();
    void ListHits();
    void AddRow(CityDef& city);
    QString ShownRule(const std::string& rule);
    void FitColumns();
    int TextWidth(const QString& text);
    void EnableUserCityButtons(bool enabled);
    void ShowMarker(const CityDef& city);
    bool SearchKey(QKeyEvent& key);
    // Up, Down, PageUp, PageDown in the search box: the row above, below, a page up or down.
    void MoveThroughHits(int key);
    // Empties the search box (quietly) and puts the columns back.
    void EndSearch();
    void ShowCountryColumnBesideName(bool beside);
    // Makes the city's node current in the tree without listing it.
    void ShowInTree(const CityDef& city);
    QTreeWidgetItem* NodeWithValue(int value) const;
    bool Searching() const;

    CityTables& Cities;
    ItemList& Items;
    ItemCityUsers ItemUsers;
    CityUsers* Users = &ItemUsers;
    int ShownLoad = -1; // the tables' load count when the tree was filled
    MapGeometry Map;
    CitySearch Search;
    QFont MeasuredFont;
    QHash<QString, int> TextWidths; // in MeasuredFont
    std::map<std::string, QString> ShownRules;
    CityDef* Selected = nullptr;
    QTreeWidgetItem* AllCitiesNode = nullptr;
    QTreeWidgetItem* UserCitiesNode = nullptr;
};

} // namespace vorda

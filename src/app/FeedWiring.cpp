/*
 * Installs the callbacks through which feed windows and item creation reach the feed settings
 * dialog and the hint window. ConnectFeeds first registers the feed windows and the makers of both
 * forms, then sets hooks that use those forms. The hooks hold references into forms, so forms must
 * outlive their use.
 */
#include "app/FeedWiring.h"

#include "app/ItemCreation.h"
#include "app/ProgramForms.h"
#include "dialogs/HintWindow.h"
#include "feeds/FeedHooks.h"
#include "feeds/FeedSettingsDialog.h"
#include "feeds/FeedWindow.h"
#include "model/Item.h"
#include "model/Prefs.h"
#include "windows/ItemWindow.h"
#include "windows/ItemWindowHooks.h"
#include "windows/ItemWindowMaker.h"

#include <QCursor>

namespace vorda {

void ConnectFeeds(ProgramForms& forms) {
    RegisterFeedWindows(TheItemWindowMaker());
    forms.FeedSettings.SetMaker([] { return std::make_unique<FeedSettingsDialog>(); });
    forms.Hint.SetMaker([] { return std::make_unique<HintWindow>(); });

    OnDemand<FeedSettingsDialog>& dialog = forms.FeedSettings;
    CreationDialogs().AskFeedAddress = [&dialog]() -> std::optional<std::string> {
        const std::size_t before = ThePrefs().FeedURLs.size();
        const std::string top = before ? ThePrefs().FeedURLs.front() : std::string();
        auto address = dialog->Ask(std::string(), ThePrefs().FeedURLs);
        if (address && (ThePrefs().FeedURLs.size() != before || ThePrefs().FeedURLs.front() != top))
            ThePrefs().MarkChanged();
        return address;
    };
    // With the internet disabled, or when the dialog returns no address, the tile keeps the
    // address it has.
    WindowHooks().SetFeed = [&dialog](Item& item) {
        if (ThePrefs().DisableInternet)
            return;
        const auto address = dialog->Ask(item.FeedAddress, ThePrefs().FeedURLs);
        if (!address)
            return;
        item.SetFeedAddress(*address);
        item.Update();
        ThePrefs().MarkChanged();
    };

    OnDemand<HintWindow>& hint = forms.Hint;
    FeedHooks().ShowHint = [&hint](const QString& text, const QFont& font) {
        hint->ShowHint(text, font, QCursor::pos(), ItemWindow::DesktopSize());
    };
    // Goes through IfMade so that a hint window is not created merely to be hidden.
    FeedHooks().HideHint = [&hint] {
        if (HintWindow* shown = hint.IfMade())
            shown->HideHint();
    };
}

} // namespace vorda

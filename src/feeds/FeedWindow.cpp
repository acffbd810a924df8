/*
 * Keeps a feed tile up to date and shows the feed as pages of labels. RefreshNow asks Retry what
 * is due and may start Fetch; the connection's signals then lead to OnConnected and OnFinished, or
 * to a failure. OnFinished tests the new document with FeedCheck before it replaces Body, and
 * ShowPage reads Body again for every page, with ReadFeed calling back into AddEntry. The owner's
 * RefreshPeriod carries the wait until the next attempt, where 0 means the next tick. Retry.Failed
 * is set when an attempt starts and taken back once it connects.
 */
#include "feeds/FeedWindow.h"

#include "feeds/FeedAddress.h"
#include "feeds/FeedLinks.h"
#include "model/Item.h"
#include "model/ItemList.h"
#include "model/Prefs.h"
#include "model/SharedTimeValues.h"
#include "model/TextHelpers.h"
#include "net/HttpReply.h"
#include "net/ShownNetworkText.h"
#include "platform/ClientSocket.h"
#include "platform/ModalDialog.h"
#include "platform/NetworkReturn.h"
#include "platform/TranslatedText.h"
#include "windows/ItemWindowMaker.h"
#include "windows/QtConvert.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFontDialog>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>

namespace vorda {

namespace {

QLabel* Strip(QWidget* parent, const char* name, const QRect& geometry, Qt::Alignment alignment) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    // Titles and status lines can carry text from the network; in plain format a "<b>" in them is
    // shown as written.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(alignment);
    // A child label paints no background by default; with this set, the Window colour that Fill
    // puts in the palette shows.
    label->setAutoFillBackground(true);
    label->setGeometry(geometry);
    return label;
}

// The status of a feed while the settings switch Internet access off.
constexpr const char* InternetOffText = QT_TRANSLATE_NOOP("vorda::FeedWindow", "Internet access is switched off");

void Fill(QLabel* label, const QColor& background, const QColor& text) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::WindowText, text);
    label->setPalette(palette);
}

// Reads a new document without touching the page: only whether it is a feed,
// and if not, why.
class FeedCheck final : public FeedPage {
public:
    // The check needs no entries, so it refuses every one and keeps nothing but the error text.
    bool AddEntry(const std::u16string&, const std::string&, const std::u16string&) override { return false; }
    void SetTitle(const std::u16string&) override {}
    void SetChannelLink(const std::string&) override {}
    void ShowFetchError(const std::string& text) override { Error = text; }

    std::string Error;
};

} // namespace

// A connection passed in is taken over; with null the window makes an HTTP one from the settings.
FeedWindow::FeedWindow(Prefs& settings, int contentHeight, std::unique_ptr<FeedConnection> connection)
    : ItemWindow(settings)
    , ContentHeight(contentHeight)
    , Connection(connection ? std::move(connection) : MakeHttpFeedConnection(settings.Connection)) {
    setObjectName(QStringLiteral("FeedWindow"));
    setAccessibleName(tr("Feed"));
    resize(InsideWidth, ContentHeight);
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, Qt::white);
    setPalette(background);

    FeedFont = QApplication::font();
    FeedFontDef = FontDefFromQFont(FeedFont, 0);

    TitleStrip = Strip(this, "TitleStrip", {0, 0, InsideWidth, TitleHeight}, Qt::AlignCenter);
    DateStrip = Strip(this, "DateStrip", {0, TitleHeight, InsideWidth, DateHeight}, Qt::AlignLeft | Qt::AlignVCenter);
    DateStrip->setIndent(3);
    StatusStrip = Strip(this, "StatusStrip", {0, ContentHeight - StatusHeight, InsideWidth, StatusHeight},
                        Qt::AlignLeft | Qt::AlignVCenter);
    StatusStrip->setIndent(2);
    QFont statusFont = StatusStrip->font();
    statusFont.setPixelSize(9);
    StatusStrip->setFont(statusFont);

    const struct {
        QLabel** Label;
        const char* Name;
        const char* Caption;
        void (FeedWindow::*Click)();
    } paging[] = {{&FirstPageLabel, "FirstPageLabel", "|<", &FeedWindow::ShowFirstPage},
                  {&PreviousPageLabel, "PreviousPageLabel", "<<", &FeedWindow::ShowPreviousPage},
                  {&NextPageLabel, "NextPageLabel", ">>", &FeedWindow::ShowNextPage}};
    // Three labels, each 20 pixels wide, end 2 pixels before the right edge of the strip.
    int left = InsideWidth - 3 * 20 - 2;
    for (const auto& p : paging) {
        QLabel* label = Strip(DateStrip, p.Name, {left, 0, 20, DateHeight}, Qt::AlignCenter);
        // The labels lie on the date strip and let its colour show through.
        label->setAutoFillBackground(false);
        label->setText(QString::fromLatin1(p.Caption));
        QFont bold = label->font();
        bold.setBold(true);
        bold.setPixelSize(11);
        label->setFont(bold);
        label->setCursor(Qt::PointingHandCursor);
        // ShowPage decides when a paging label is of use.
        label->hide();
        // The member pointer is copied into the handler, because p is gone when the loop ends.
        OnClick(label, [this, click = p.Click] { (this->*click)(); });
        *p.Label = label;
        left += 20;
    }

    Wire(TitleStrip, true, false, false);
    OnDoubleClick(TitleStrip, [this] { OpenChannelLink(); });
    Wire(DateStrip, true, false, false);
    Wire(StatusStrip, true, false, false);

    // "Refresh" sits before "Delete" on the feed menu.
    auto* refresh = new QAction(tr("&Refresh"), FeedMenu);
    refresh->setObjectName(QStringLiteral("FeedRefresh"));
    connect(refresh, &QAction::triggered, this, [this] { RunCommand([this] { ForceRefresh(); }); });
    // Having the menu as parent does not put the new action on it, so back() is still the entry
    // that was last before.
    const QList<QAction*> entries = FeedMenu->actions();
    FeedMenu->insertAction(entries.isEmpty() ? nullptr : entries.back(), refresh);

    BuildColourMenu(Submenu("FeedColour"));
    ResetPages();
    // Colours the strips and paging labels, so those must exist by now.
    SetColours(ColourSchemes[0]);

    // All of these handlers but Progress keep Connected in step with the connection; Retry relies
    // on it to tell a fetch under way from one that ended.
    connect(Connection.get(), &FeedConnection::Connected, this, &FeedWindow::OnConnected);
    connect(Connection.get(), &FeedConnection::Progress, this,
            [this](qint64 total) { SetStatusText(tr("Reading data: %1 bytes").arg(total).toStdString()); });
    connect(Connection.get(), &FeedConnection::Finished, this, &FeedWindow::OnFinished);
    connect(Connection.get(), &FeedConnection::WriteFailed, this, [this](const QString& message) {
        Connected = false;
        ShowFetchError(tr("Write: %1").arg(message).toStdString());
    });
    connect(Connection.get(), &FeedConnection::ReadFailed, this, [this](const QString& message) {
        Connected = false;
        ShowFetchError(tr("Read: %1").arg(message).toStdString());
    });
    connect(Connection.get(), &FeedConnection::Refused, this, [this](const QString& text) {
        Connected = false;
        ShowFetchError(text.toStdString());
    });
    connect(Connection.get(), &FeedConnection::SocketFailed, this, [this](const QString& message) {
        Connected = false;
        // With no message the status line stays as it is, but the attempt still counts as failed
        // and is tried again.
        if (!message.isEmpty()) {
            ShowFetchError(message.toStdString());
            return;
        }
        Retry.Failed = true;
        NetworkReturn::Shared().Watch();
    });
    connect(&NetworkReturn::Shared(), &NetworkReturn::Returned, this, &FeedWindow::NetworkReturned);
}

FeedWindow::~FeedWindow() {
    // A hint on screen belongs to this window and must be taken down with it.
    if (HintShown)
        emit HintDone();
    Connection->Close();
}

void FeedWindow::SetColours(const ColourScheme& scheme) {
    Fill(TitleStrip, ColourFromRgb(scheme.PanelStart), Qt::black);
    Fill(DateStrip, ColourFromRgb(scheme.DarkAccent), Qt::white);
    Fill(StatusStrip, ColourFromRgb(scheme.PaleAccent), Qt::black);
    for (QLabel* label : {FirstPageLabel, PreviousPageLabel, NextPageLabel})
        Fill(label, ColourFromRgb(scheme.DarkAccent), Qt::white);
}

void FeedWindow::SetStatusText(const std::string& text) {
    const QString caption = QString::fromStdString(text);
    // Setting the same text again would only lay out and repaint the strip for nothing.
    if (caption == StatusText)
        return;
    StatusText = caption;
    StatusStrip->setText(caption);
}

void FeedWindow::ShowFetchError(const std::string& text) {
    // Besides setting the status, this marks the attempt for the back-off. FailureText outlives
    // the status line: ShowNextUpdate repeats it beside the countdown until Fetch clears it.
    Retry.Failed = true;
    FailureText = ShownNetworkText(text).toStdString();
    SetStatusText(FailureText);
    NetworkReturn::Shared().Watch();
}

void FeedWindow::NetworkReturned() {
    // A window that is connected or has no failure behind it keeps its normal schedule. Failures
    // is left alone below, so if the new attempt fails too, the waits go on growing from where
    // they were.
    if (Connected || (Retry.Failures == 0 && !Retry.Failed))
        return;
    // Out of the back-off: the next tick starts an attempt.
    Retry.Failed = false;
    if (Owner())
        Owner()->RefreshPeriod = 0;
}

void FeedWindow::ShowNextUpdate(const std::string& remaining) {
    // DurationText counts in days, so 1.0 / 86400 is one second.
    if (FailureText.empty())
        SetStatusText(tr("Next update: %1").arg(TranslatedDuration(remaining)).toStdString());
    else
        // Attempts start at a tick: with less than half a second left ("Now") the next is a second away.
        SetStatusText(tr("%1 \u2014 next try in %2")
                          .arg(QString::fromStdString(FailureText),
                               TranslatedDuration(remaining == DurationText(0) ? DurationText(1.0 / 86400) : remaining))
                          .toStdString());
}

// The title is stored because ApplyFont has to fit it again when the font changes. Bold is set
// before measuring, as bold text is wider.
void FeedWindow::SetTitle(const std::u16string& title) {
    TitleText = title;
    const QString caption = QString::fromStdU16String(title);
    QFont font = FeedFont;
    font.setBold(true);
    font.setPointSize(FitFontSize(caption, font, TitleStrip->width(), TitleStrip->height()));
    TitleStrip->setFont(font);
    TitleStrip->setText(caption);
    // A screen reader names the tile by its feed.
    setAccessibleName(caption.isEmpty() ? tr("Feed") : tr("Feed: %1").arg(caption));
}

void FeedWindow::SetFetchTime(const QString& text) {
    FetchTimeText = text;
    // The strip takes the family of the feed font but none of its styles, and the size is fitted
    // to the space left of the first paging label.
    QFont font = FeedFont;
    font.setBold(false);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    // The paging controls keep the right end of the strip.
    font.setPointSize(FitFontSize(text, font, FirstPageLabel->x() - 4, DateStrip->height()));
    DateStrip->setFont(font);
    DateStrip->setText(text);
}

void FeedWindow::SetFont(const FontDef& font) {
    FeedFontDef = font;
    ApplyFont(QFontFromDef(font));
}

void FeedWindow::ApplyFont(const QFont& font) {
    FeedFont = font;
    if (!TitleText.empty())
        SetTitle(TitleText);
    if (!FetchTimeText.isEmpty())
        SetFetchTime(FetchTimeText);
    // A new font changes the label heights, so the page is built again from the same first entry
    // and may then hold more or fewer entries.
    ShowPage(Pages.Start());
}

void FeedWindow::ChooseFont() {
    QFontDialog dialog(FeedFont, this);
    dialog.setObjectName(QStringLiteral("FontChooser"));
    if (ShowModal(dialog) != QDialog::Accepted)
        return;
    // The font dialog knows no colour, so the colour of the old definition is carried over.
    FeedFontDef = FontDefFromQFont(dialog.currentFont(), FeedFontDef.Color);
    ApplyFont(dialog.currentFont());
}

void FeedWindow::ContentModeChanged() {
    ShowPage(Pages.Start());
}

void FeedWindow::RefreshNow() {
    if (Preferences().DisableInternet) {
        SetStatusText(tr(InternetOffText).toStdString());
        // Looked at again each tick: the feed is fetched as soon as the switch is off.
        if (Owner())
            Owner()->RefreshPeriod = 0;
        return;
    }
    // A failure passes through here twice. The first due refresh counts it and only sets the wait,
    // 2 seconds after one failure and 4 after two unless the feed's period is shorter; the refresh
    // after that wait finds Failed cleared and fetches.
    switch (Retry.Next(Connected)) {
    case FeedRetry::Step::Nothing:
        return;
    case FeedRetry::Step::BackOff:
        if (Owner())
            Owner()->RefreshPeriod = Retry.BackOffSeconds();
        return;
    case FeedRetry::Step::Fetch:
        break;
    }
    // Reached only when a fetch is about to start. An empty FeedOfState means none has started
    // yet, so there is nothing to forget.
    if (Owner() && Owner()->FeedAddress != FeedOfState) {
        // A new address: what the tile holds belongs to the old one.
        if (!FeedOfState.empty())
            ForgetFeed();
        FeedOfState = Owner()->FeedAddress;
    }
    SetStatusText(tr("Fetching feed...").toStdString());
    // Retried at the next tick unless the attempt ends one way or the other.
    if (Owner())
        Owner()->RefreshPeriod = 0;
    // Taking the target also empties it, so a redirect is followed once and later refreshes begin
    // at the item's own address again.
    if (!RedirectTarget.empty())
        Fetch(std::exchange(RedirectTarget, std::string()));
    else
        Fetch(Owner() ? TypedFeedAddress(Owner()->FeedAddress) : std::string());
}

// Body is emptied before ShowPage runs, so no entry of the old feed can come back. The period
// returns to its starting value because it was read from that feed.
void FeedWindow::ForgetFeed() {
    Body.clear();
    RedirectTarget.clear();
    TitleText.clear();
    TitleStrip->clear();
    Retry.FeedPeriod = FeedRetry::LongestWait;
    ResetPages();
    ShowPage(0);
}

void FeedWindow::ForceRefresh() {
    // Clearing Failed skips the back-off step, so the user's wish is carried out at once. The
    // count of failures stays, and a fetch under way is not disturbed, since Retry still answers
    // Nothing while connected.
    Retry.Failed = false;
    if (Owner())
        Owner()->LastFetch = Owner()->List().Time().UtcNow;
    RefreshNow();
}

void FeedWindow::Fetch(const std::string& address) {
    FailureText.clear();
    SetStatusText(tr("Opening connection...").toStdString());
    Connected = false;
    Retry.Failed = true; // until the connection is made
    try {
        // Kept for OnFinished, which files a cookie from the reply under the host it came from.
        FetchedHost = FeedHost(address);
        Connection->Open(address, CookieFor(address, Cookie));
    } catch (const SocketError& e) {
        // An exception leaves Connected false and Failed set, so the next due refresh counts it
        // like other failures.
        ShowFetchError(tr("Open : %1").arg(QString::fromUtf8(e.what())).toStdString());
    }
}

void FeedWindow::OnConnected() {
    // From here until the end of the transfer, due refreshes do nothing.
    Connected = true;
    Retry.Failed = false;
    SetStatusText(tr("Connecting...").toStdString());
}

void FeedWindow::OnFinished() {
    Connected = false;
    SetStatusText(tr("Disconnecting...").toStdString());
    // The item's address can change during a fetch. The reply is then dropped unread, and the next
    // RefreshNow clears the old feed.
    if (Owner() && Owner()->FeedAddress != FeedOfState) {
        // Fetched for the address the item had before: the new one is fetched at the next tick.
        Owner()->RefreshPeriod = 0;
        return;
    }
    std::string reply = Connection->TakeReply();
    const FeedReplyDef head = ReadFeedReply(reply);
    // Stored before the result is looked at, so the request that follows a redirect can already
    // send it.
    if (head.Cookie)
        Cookie = {FetchedHost, *head.Cookie};
    switch (head.Result) {
    case FeedReplyDef::Outcome::Redirect:
        RedirectTarget = Connection->RedirectTarget();
        // Failed was cleared on connecting, so the next tick fetches the target without a
        // back-off.
        if (Owner())
            Owner()->RefreshPeriod = 0;
        return;
    case FeedReplyDef::Outcome::Failed:
        ShowFetchError(head.ErrorText);
        return;
    case FeedReplyDef::Outcome::Ok:
        break;
    }
    // The document is kept once, in the reply's own buffer.
    const std::size_t bodyStart = static_cast<std::size_t>(head.Body.data() - reply.data());
    const std::size_t bodySize = head.Body.size();
    // head.Body points into reply, so its offset and size were taken before this line moves the
    // bytes. With 200 bytes before a body of 1000 and 10 after it, 1210 shrink to 1010 and then to
    // 1000.
    reply.erase(0, bodyStart);
    reply.resize(bodySize);
    // A reply that is no feed leaves the last one on the tile.
    FeedCheck check;
    const FeedReading reading = ReadFeed(reply, 0, check, head.Charset);
    if (!reading.Read) {
        ShowFetchError(check.Error.empty() ? tr("No feed found").toStdString() : check.Error);
        return;
    }
    Body = std::move(reply);
    // Belongs to Body: each ShowPage reads the bytes again and needs the same charset.
    BodyCharset = head.Charset;
    // The date strip tells how fresh the feed shown is: a failed fetch leaves it.
    if (Owner()) {
        const SharedTimeValues& now = Owner()->List().Time();
        Owner()->LocalTime = now.UtcNow - now.LocalBias;
        SetFetchTime(QString::fromStdString(Owner()->LongDateText() + ", " + Owner()->TimeText()));
    }
    // Reset only after a readable feed, not on connecting. A server that answers with errors
    // therefore still gets longer and longer waits.
    Retry.Failures = 0;
    Retry.FeedPeriod = reading.RefreshPeriod;
    if (Owner())
        Owner()->RefreshPeriod = reading.RefreshPeriod;
    ShowPage(0);
}

// Pages must already stand on the page to show, since its number decides about the two backward
// labels; start only tells ReadFeed which entry comes first. More is known only after reading, so
// the forward label is set last.
void FeedWindow::ShowPage(int start) {
    ClearEntries();
    const FeedReading reading = ReadFeed(Body, start, *this, BodyCharset);
    FirstPageLabel->setVisible(Pages.Page() > 0);
    PreviousPageLabel->setVisible(Pages.Page() > 0);
    NextPageLabel->setVisible(reading.More);
}

void FeedWindow::ClearEntries() {
    if (HintShown)
        emit HintDone();
    // Cleared after the signal, so that a Leave event or the destructor does not end the same hint
    // again.
    HintShown = false;
    for (Entry& entry : Entries) {
        for (QLabel* label : {entry.TitleLabel, entry.DescriptionLabel}) {
            if (!label)
                continue;
            // A label may be inside its own click handler.
            label->hide();
            label->removeEventFilter(this);
            // The label lives on until control is back in the event loop; hiding it takes it off
            // the tile at once.
            label->deleteLater();
        }
    }
    Entries.clear();
    NextTop = FirstEntryTop;
}

void FeedWindow::ResetPages() {
    NextTop = FirstEntryTop;
    Pages.Reset();
    ChannelLink.clear();
}

QLabel* FeedWindow::MakeEntryLabel(const QString& text, const QFont& font, bool link) {
    auto* label = new QLabel(this);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(font);
    label->setText(text);
    const int labelWidth = width() - 4;
    // The height depends on the font, the wrapping and the text, so all three are set before it is
    // asked for.
    label->setGeometry(2, NextTop, labelWidth, label->heightForWidth(labelWidth));
    if (link)
        label->setCursor(Qt::PointingHandCursor);
    label->installEventFilter(this);
    label->show();
    // Entries stack downwards, and AddEntry reads NextTop to see whether this label still fits.
    NextTop += label->height();
    return label;
}

// Builds the labels first and measures afterwards, because the wrapped height is known only from a
// real label. False tells ReadFeed that the entry did not get onto the page.
bool FeedWindow::AddEntry(const std::u16string& title, const std::string& link, const std::u16string& description) {
    if (static_cast<int>(Entries.size()) >= MaxEntries)
        return false;
    const int index = static_cast<int>(Entries.size());
    const int top = NextTop;
    QFont titleFont = FeedFont;
    titleFont.setBold(true);
    titleFont.setUnderline(true);
    Entry entry{title, description, link};
    entry.TitleLabel = MakeEntryLabel(QString::fromStdU16String(title), titleFont, !link.empty());
    entry.TitleLabel->setObjectName(QStringLiteral("EntryTitle%1").arg(index));
    // A window without an owner shows titles only.
    const bool titlesOnly = !Owner() || Owner()->TitlesOnly;
    const QString plain = PlainFeedText(QString::fromStdU16String(description));
    if (!titlesOnly && !plain.isEmpty()) {
        entry.DescriptionLabel = MakeEntryLabel(plain, FeedFont, !link.empty());
        entry.DescriptionLabel->setObjectName(QStringLiteral("EntryDescription%1").arg(index));
    }
    // If the status strip began at 188, an entry ending at 187 would fit and one ending at 188
    // would not. The first entry is kept whatever its height: an empty page would make
    // ShowNextPage advance by 0 entries and stay on the same spot.
    if (NextTop < ContentHeight - StatusHeight || Entries.empty()) {
        NextTop += 3;
        Entries.push_back(std::move(entry));
        return true;
    }
    // These labels were made a moment ago and no handler of theirs is running, so they can be
    // deleted directly.
    for (QLabel* label : {entry.TitleLabel, entry.DescriptionLabel}) {
        if (label) {
            label->removeEventFilter(this);
            delete label;
        }
    }
    // Gives back the height that MakeEntryLabel added for the refused entry.
    NextTop = top;
    return false;
}

// The pointer leads into Entries and is good only until an entry is added or the page is cleared.
const FeedWindow::Entry* FeedWindow::EntryOf(QObject* label) const {
    for (const Entry& entry : Entries) {
        if (entry.TitleLabel == label || entry.DescriptionLabel == label)
            return &entry;
    }
    return nullptr;
}

bool FeedWindow::eventFilter(QObject* watched, QEvent* event) {
    if (const Entry* entry = EntryOf(watched)) {
        switch (event->type()) {
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                // Copied, so that the link does not depend on the entry still being there while it
                // is opened.
                const std::string link = entry->Link;
                RunCommand([&link] { OpenFeedLink(link); });
                return true;
            }
            break;
        case QEvent::Enter:
            // In titles-only mode the description is the headline's hint.
            if (watched == entry->TitleLabel && !entry->DescriptionLabel) {
                const QString hint = PlainFeedText(QString::fromStdU16String(entry->Description));
                if (!hint.isEmpty()) {
                    emit HintRequested(hint, FeedFont);
                    HintShown = true;
                }
            }
            break;
        case QEvent::Leave:
            // HintShown keeps the signals paired: leaving a label that had no hint to show emits
            // nothing.
            if (HintShown)
                emit HintDone();
            HintShown = false;
            break;
        default:
            break;
        }
        return false;
    }
    return ItemWindow::eventFilter(watched, event);
}

void FeedWindow::ShowFirstPage() {
    ClearEntries();
    ResetPages();
    ShowPage(0);
}

void FeedWindow::ShowPreviousPage() {
    // On the first page this is false and the page is left as it is.
    if (Pages.Previous())
        ShowPage(Pages.Start());
}

void FeedWindow::ShowNextPage() {
    // The next page starts after the entries shown now: from a page starting at 0 with 7 entries
    // it begins at 7. The count must be taken before ShowPage clears Entries.
    if (Pages.Next(static_cast<int>(Entries.size())))
        ShowPage(Pages.Start());
}

void FeedWindow::OpenChannelLink() {
    if (!ChannelLink.empty())
        OpenFeedLink(ChannelLink);
}

void RegisterFeedWindows(ItemWindowMaker& maker) {
    // Every kind in the feed category gets the same window class; only the height from its row
    // differs. No connection is passed, so each window makes its own.
    for (const ItemKind kind : KindsOf(ItemCategory::Feed))
        maker.Register(
            kind, [](Prefs& settings, const ItemKindRow& row) { return new FeedWindow(settings, row.ClientHeight); });
}

} // namespace vorda

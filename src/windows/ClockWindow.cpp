/*
 * Builds the controls of a clock window and passes the item operations on to them. Controls are
 * child widgets held by pointers that stay null where a size has none, and the setters tolerate
 * null. A setter compares the incoming text with the one last set before it translates, lays out
 * or paints, so a tick that brings nothing new stops early. Fitting font sizes goes through
 * FitWhenLaidOut. Time, date and alarm texts also feed Spoken in their untranslated form, and its
 * description becomes the window's accessible description. SetTimeText hands over the date, so
 * SetLongDate has to run first for a new date to be included.
 */
#include "windows/ClockWindow.h"

#include "model/TextHelpers.h"
#include "platform/Paths.h"
#include "platform/Pictures.h"
#include "platform/TranslatedText.h"
#include "windows/GradientPanel.h"
#include "windows/LayoutBatch.h"
#include "windows/QtConvert.h"

#include <QEvent>
#include <QFontMetrics>
#include <QMenu>
#include <QPixmap>
#include <QStyle>

#include <algorithm>

#include <map>

namespace vorda {

namespace {

void SetTextColour(QLabel* label, const QColor& colour) {
    if (!label || label->palette().color(QPalette::WindowText) == colour)
        return;
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, colour);
    label->setPalette(pal);
}

// Sets the Window colour of the palette, which shows because the panels fill their own background.
// Null is accepted, so SetColours can name panels that this size lacks.
void SetBackground(QWidget* widget, std::uint32_t rgb) {
    if (!widget)
        return;
    const QColor colour = ColourFromRgb(rgb);
    if (widget->palette().color(QPalette::Window) == colour)
        return;
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Window, colour);
    widget->setPalette(pal);
}

void SetTextColour(ClockText* text, const QColor& colour) {
    if (text)
        text->SetColour(colour);
}

void Show(QLabel* label, const std::string& text) {
    SetShownText(label, QString::fromStdString(text));
}

void Show(ClockText* text, const std::string& shown) {
    if (text)
        text->setText(QString::fromStdString(shown));
}

// The cache lives as long as the program. A picture that could not be read is kept too, as a null
// pixmap, so the disk is not asked again for it. The reference stays valid while other pictures
// are added, since a std::map does not move its elements.
const QPixmap& Picture(const char* file) {
    static std::map<std::string, QPixmap> cache;
    auto it = cache.find(file);
    if (it == cache.end()) {
        it = cache.emplace(file, ReadPixmap(FindDataFile(file))).first;
    }
    return it->second;
}

} // namespace

void SetShownText(QLabel* label, const QString& text) {
    if (label && label->text() != text)
        label->setText(text);
}

// "Salt & Pepper" becomes "Salt && Pepper". Going byte by byte is sound for UTF-8, where the byte
// of '&' does not occur inside a longer character.
std::string MnemonicCaption(const std::string& text) {
    std::string caption;
    caption.reserve(text.size() + 2);
    for (const char c : text) {
        caption.push_back(c);
        if (c == '&')
            caption.push_back('&');
    }
    return caption;
}

ClockWindow::ClockWindow(Prefs& settings, const QSize& clientSize)
    : ItemWindow(settings) {
    setObjectName(QStringLiteral("ClockWindow"));
    resize(clientSize);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    // Without this the black of the palette would not be painted where no child covers the window.
    setAutoFillBackground(true);
}

QLabel* ClockWindow::AddLabel(QWidget* parent, const char* name, const QRect& geometry, int pixelHeight, bool bold,
                              const QColor& colour, Qt::Alignment alignment, const QString& caption) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    QFont font(QStringLiteral("Arial"));
    // The size is in pixels, not points, so the text keeps its proportion to boxes that are given
    // in pixels too.
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    label->setFont(font);
    label->setAlignment(alignment);
    // Plain text keeps a caption that contains '<' from being taken for markup.
    label->setTextFormat(Qt::PlainText);
    SetTextColour(label, colour);
    return label;
}

// The shadow comes before the text in this parameter list, for boxes and captions alike, while
// ClockText takes the text first. Both are of the same type, so the compiler does not notice a
// swap.
ClockText* ClockWindow::AddShadowedText(QWidget* parent, const char* name, const QRect& shadowBox, const QRect& textBox,
                                        int pixelHeight, Qt::Alignment alignment, const QLabel* ground,
                                        const QString& shadowCaption, const QString& caption) {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixelHeight);
    font.setBold(true);
    auto* text = new ClockText(parent, textBox, shadowBox, font, alignment, caption, shadowCaption);
    text->setObjectName(QString::fromLatin1(name));
    text->SetGround(ground);
    return text;
}

QLabel* ClockWindow::AddPanel(QWidget* parent, const char* name, const QRect& geometry, int pixelHeight, bool bold,
                              bool italic, const QColor& textColour, const QString& caption) {
    QLabel* panel = AddLabel(parent, name, geometry, pixelHeight, bold, textColour, Qt::AlignCenter, caption);
    QFont font = panel->font();
    font.setItalic(italic);
    panel->setFont(font);
    panel->setAutoFillBackground(true);
    return panel;
}

QLabel* ClockWindow::AddPicture(QWidget* parent, const QRect& geometry, const char* file) {
    auto* image = new QLabel(parent);
    image->setObjectName(QStringLiteral("Background"));
    image->setGeometry(geometry);
    // Keeps the picture's corner at the label's corner, so a picture of another size than the
    // label is cut or falls short at the right and bottom instead of being shifted.
    image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    const QPixmap& picture = Picture(file);
    if (!picture.isNull()) {
        image->setPixmap(picture);
    } else {
        // No picture shipped: a plain dark ground keeps the texts readable.
        image->setAutoFillBackground(true);
        QPalette pal = image->palette();
        pal.setColor(QPalette::Window, QColor(0x30, 0x30, 0x30));
        image->setPalette(pal);
    }
    return image;
}

// The picture is made first because later siblings are stacked above it, and because the time text
// needs it as its ground. The captions given here stand until the setters replace them.
void ClockWindow::BuildBig(const BigLayout& l) {
    TakesFocus = true;
    const Qt::Alignment centred = Qt::AlignHCenter | Qt::AlignTop;
    QLabel* image = AddPicture(this, l.Image, l.Picture);
    TimeLabel = AddShadowedText(this, "TimeLabel", l.TimeShadow, l.Time, l.TimeHeight, centred, image,
                                QStringLiteral("11:57 pm"), QStringLiteral("11:57 pm"));
    DstLabel =
        AddLabel(this, "DstLabel", l.Dst, l.MarkHeight, true, Qt::black, Qt::AlignLeft | Qt::AlignTop, tr("DST"));
    // Stays hidden until SetDaylightSaving(true).
    DstLabel->hide();
    OffsetLabel = AddLabel(this, "OffsetLabel", l.Offset, l.MarkHeight, true, Qt::black, Qt::AlignRight | Qt::AlignTop,
                           QStringLiteral("GMT"));
    LongDatePanel = AddPanel(this, "LongDatePanel", l.Date, l.DateHeight, false, false, Qt::white,
                             QStringLiteral("Saturday, December 23rd"));
    CityPanel =
        AddPanel(this, "CityPanel", l.City, l.CityHeight, true, true, Qt::black, QStringLiteral("Kyoto, Japan"));
    AlarmPanel =
        AddPanel(this, "AlarmPanel", l.Alarm, l.AlarmHeight, false, false, Qt::black, QStringLiteral("No Alarm Set"));
    // Makes ShowCity and IsCityShown act on the city panel.
    CityStrip = CityPanel;
    OnDoubleClick(image, [this] { ShowAbout(); });
    OnClick(TimeLabel, [this] { CycleFormat(); });
    Wire(LongDatePanel, true, false, false);
    Wire(CityPanel, true, true, false);
    OnDoubleClick(AlarmPanel, [this] { OpenAlarmDialog(); });
    OfferColours("ClockColour");
}

void ClockWindow::AddNamePanel() {
    NamePanel = new GradientPanel(this, 20, QStringLiteral("Arial"), true, true);
    NamePanel->setObjectName(QStringLiteral("NamePanel"));
    NamePanel->SetTextColour(0x000000);
    Wire(NamePanel, true, true, false);
}

void ClockWindow::changeEvent(QEvent* event) {
    // Takes the keyboard focus when the window becomes the active one. The same event arrives when
    // it stops being active, which isActiveWindow() rules out.
    if (TakesFocus && event->type() == QEvent::ActivationChange && isActiveWindow())
        setFocus();
    ItemWindow::changeEvent(event);
}

// The lambda may run after this call has returned, so it keeps its own copy of the caption and
// reads the panel's size when it runs. The font is set only if it differs, which spares a needless
// layout.
void ClockWindow::FitCaption(QWidget* panel, const QString& caption) {
    FitWhenLaidOut(panel, [this, panel, caption] {
        QFont font = panel->font();
        font.setPointSize(FitFontSize(caption, font, panel->width(), panel->height()));
        if (panel->font() != font)
            panel->setFont(font);
    });
}

void ClockWindow::SetCityName(const std::string& name) {
    const QString spoken = QString::fromStdString(name);
    if (accessibleName() != spoken)
        setAccessibleName(spoken);
    // Captions are fitted as the panel paints them: each '&' written twice shows once.
    const std::string caption = MnemonicCaption(name);
    if (NamePanel) {
        // Text() holds the doubled form, so that is what must be compared: a plain "A&B" would
        // differ from the stored "A&&B" on every call.
        if (caption != NamePanel->Text()) {
            NamePanel->SetText(caption);
            FitCaption(NamePanel, QString::fromStdString(caption));
            NamePanel->update();
        }
    } else if (CityPanel) {
        const QString shown = QString::fromStdString(name);
        if (shown != CityPanel->text()) {
            // The label gets the name with single '&', while the doubled caption is used only to
            // measure it.
            CityPanel->setText(shown);
            FitCaption(CityPanel, QString::fromStdString(caption));
        }
    }
}

// The name panel runs from the start to the end colour, whereas the city panel has the start
// colour alone.
void ClockWindow::SetColours(const ColourScheme& scheme) {
    if (NamePanel)
        NamePanel->SetColours(scheme.PanelStart, scheme.PanelEnd);
    SetBackground(CityPanel, scheme.PanelStart);
    SetBackground(LongDatePanel, scheme.DarkAccent);
    SetBackground(AlarmPanel, scheme.PaleAccent);
}

void ClockWindow::SetDaylightSaving(bool on) {
    // isHidden() == on means that the label's state is the opposite of the one wanted. isHidden()
    // tells the label's own state, even while the window itself is not on screen.
    if (DstLabel && DstLabel->isHidden() == on)
        DstLabel->setVisible(on);
}

namespace {

// Whether text is new; then it is kept as the one shown.
bool Changes(std::optional<std::string>& shown, const std::string& text) {
    // Before the first call shown holds no value, which equals no text. Even an empty first text
    // therefore counts as new and replaces the caption the control was built with.
    if (shown == text)
        return false;
    shown = text;
    return true;
}

// A date of the clock's in the user's language.
std::string ShownDate(const std::string& text) {
    return TranslatedFromPatterns("vorda::Dates", text, kDatePatterns).toStdString();
}

// The alarm strip's text in the user's language: a state, or the time left.
std::string ShownAlarmText(const std::string& text) {
    const QString state = Translated("vorda::Alarms", text);
    // A text that comes back from the lookup unchanged is not recognised as a state and is
    // translated as a duration instead.
    return (state == QString::fromStdString(text) ? TranslatedDuration(text) : state).toStdString();
}

} // namespace

// The date is remembered even without a panel to show it, because SetTimeText reads LongDateShown
// for the spoken description.
void ClockWindow::SetLongDate(const std::string& text) {
    if (Changes(LongDateShown, text))
        Show(LongDatePanel, ShownDate(text));
}
void ClockWindow::SetShortDate(const std::string& text) {
    if (Changes(ShortDateShown, text))
        Show(ShortDateLabel, ShownDate(text));
}
void ClockWindow::SetWeekday(const std::string& text) {
    if (Changes(WeekdayShown, text))
        Show(WeekdayLabel, ShownDate(text));
}
void ClockWindow::SetTimeText(const std::string& text) {
    if (!TimeLabel || !Changes(TimeShown, text))
        return;
    if (Spoken.TakeTime(text, LongDateShown ? std::string_view(*LongDateShown) : std::string_view()))
        TellSpokenDescription();
    // The offset gives way to the time's text: fitted again when the text's place changes.
    // In a batch it is fitted at the end anyway, and comparing places would lay the text out now.
    if (LayoutBatch::Active()) {
        Show(TimeLabel, text);
        FitOffset();
        return;
    }
    // The place has to be read before the new text is shown. A change such as "9:59" to "10:00"
    // can widen the text and take room from the offset; a text that keeps its area needs no new
    // fitting.
    const QRect before = TimeLabel->TextArea();
    Show(TimeLabel, text);
    if (TimeLabel->TextArea() != before)
        FitOffset();
}
void ClockWindow::SetOffsetText(const std::string& text) {
    if (!OffsetLabel || !Changes(OffsetShown, text))
        return;
    const QString shown = QString::fromStdString(text);
    if (OffsetLabel->text() == shown)
        return;
    OffsetLabel->setText(shown);
    FitOffset();
}

void ClockWindow::FitOffset() {
    if (OffsetLabel)
        FitWhenLaidOut(OffsetLabel, [this] { FitOffsetNow(); });
}

// Needs OffsetLabel, which FitOffset has checked. Both places are brought into window coordinates
// first, as the labels need not share a parent.
void ClockWindow::FitOffsetNow() {
    // Taken once, while the font still has its designed size. Read again after a fitting, it would
    // give the reduced size, and the offset could not grow back.
    if (OffsetPixelSize == 0)
        OffsetPixelSize = OffsetLabel->font().pixelSize();
    // The offset's place, less what the time's text covers of it from the left.
    const QRect place = OffsetLabel->contentsRect().translated(OffsetLabel->mapTo(this, QPoint(0, 0)));
    int room = place.width();
    if (TimeLabel && !TimeLabel->text().isEmpty()) {
        const QRect time = TimeLabel->TextArea().translated(TimeLabel->mapTo(this, QPoint(0, 0)));
        // Counts only if the time shares rows with the offset and starts to its left. With the
        // place at columns 100 to 139 and the time ending at 109, room is 139 - 109 - 1 = 29,
        // which leaves one column free between them. Room can turn negative when the time reaches
        // across the whole place.
        if (time.top() <= place.bottom() && time.bottom() >= place.top() && time.left() < place.left())
            room = std::min(room, place.right() - time.right() - 1);
    }
    // Long offsets ("+15.5", "-10.8") take a smaller size: cut at their place's
    // edge they would lose their sign, and wider they would run into the time.
    QFont font = OffsetLabel->font();
    // Each fitting starts from the designed size, so a shorter offset or time gets the larger text
    // back.
    font.setPixelSize(OffsetPixelSize);
    const QString text = OffsetLabel->text();
    // Goes down a pixel at a time until the text fits. The lower limit ends the loop even when
    // room is zero or negative.
    while (font.pixelSize() > kSmallestOffsetPixels && QFontMetrics(font).horizontalAdvance(text) > room)
        font.setPixelSize(font.pixelSize() - 1);
    if (OffsetLabel->font() != font)
        OffsetLabel->setFont(font);
}

void ClockWindow::SetAlarmText(const std::string& text) {
    if (!Changes(AlarmShown, text))
        return;
    Show(AlarmPanel, ShownAlarmText(text));
    // Done whether or not this size has an alarm panel, so a screen reader is told of the alarm in
    // either case.
    if (Spoken.TakeAlarm(text))
        TellSpokenDescription();
}

void ClockWindow::TellSpokenDescription() {
    setAccessibleDescription(QString::fromStdString(Spoken.Description()));
}

void ClockWindow::ShowCity(bool show) {
    if (CityStrip)
        ShowOrHideStrip(CityStrip, show);
}

bool ClockWindow::IsCityShown() const {
    // Tells whether the strip itself is hidden, so the answer does not depend on the window being
    // on screen.
    return CityStrip && !CityStrip->isHidden();
}

void ClockWindow::SetConvertMode(bool converting) {
    // ConvertingShown is empty before the first call, so that call sets the colours even when
    // converting is false.
    if (ConvertingShown == converting)
        return;
    ConvertingShown = converting;
    const QColor colour = converting ? QColor(Qt::red) : QColor(Qt::black);
    SetTextColour(TimeLabel, colour);
    SetTextColour(ShortDateLabel, colour);
    SetTextColour(WeekdayLabel, colour);
}

} // namespace vorda

#pragma once
// What the five clock windows share: the item operations over the controls a
// size has. Each size builds its controls and fills in the pointers; an
// operation whose control a size lacks does nothing there.

#include "model/SpokenClock.h"
#include "windows/ClockText.h"
#include "windows/ItemWindow.h"

#include <QLabel>

#include <functional>
#include <optional>
#include <string>

namespace vorda {

class ClockWindow : public ItemWindow {
    Q_OBJECT
public:
    void SetCityName(const std::string& name) override;
    void SetColours(const ColourScheme& scheme) override;
    void SetDaylightSaving(bool on) override;
    void SetLongDate(const std::string& text) override;
    void SetShortDate(const std::string& text) override;
    void SetWeekday(const std::string& text) override;
    void SetTimeText(const std::string& text) override;
    void SetOffsetText(const std::string& text) override;
    void SetAlarmText(const std::string& text) override;
    void ShowCity(bool show) override;
    bool IsCityShown() const override;
    void SetConvertMode(bool converting) override;

    // Controls; null where a size has none.
    // The texts with their silver shadows, each painted by one widget.
    ClockText* TimeLabel = nullptr;
    ClockText* ShortDateLabel = nullptr;
    ClockText* WeekdayLabel = nullptr;
    QLabel* LongDatePanel = nullptr; // dark accent
    QLabel* AlarmPanel = nullptr;    // pale accent
    QLabel* OffsetLabel = nullptr;
    int OffsetPixelSize = 0; // the offset's size as designed, taken at its first fitting
    static constexpr int kSmallestOffsetPixels = 6;
    // The offset text's size: the designed one, or smaller where the text would not fit beside
    // the time (in a batch of windows, once the batch ends).
    void FitOffset();
    QLabel* DstLabel = nullptr;
    QLabel* CityPanel = nullptr;  // XLarge, XXLarge: solid panel start colour
    QWidget* CityStrip = nullptr; // what "Show City" hides: CityRow (Medium), CityPanel (XLarge, XXLarge)

protected:
    ClockWindow(Prefs& settings, const QSize& clientSize);

    // Positions and character heights of the XLarge and XXLarge windows.
    struct BigLayout {
        const char* Picture;
        QRect Image, TimeShadow, Time, Dst, Offset, Date, City, Alarm;
        int TimeHeight, MarkHeight, DateHeight, CityHeight, AlarmHeight;
    };
    // Builds the controls of XLarge and XXLarge; they differ only in layout.
    void BuildBig(const BigLayout& layout);

    // A transparent label with an "Arial" font of the given character height.
    QLabel* AddLabel(QWidget* parent, const char* name, const QRect& geometry, int pixelHeight, bool bold,
                     const QColor& colour, Qt::Alignment alignment, const QString& caption);
    // A bold "Arial" text of the given character height with its silver shadow (in its own
    // box) over the picture ground; both captions are shown until the first text is set.
    ClockText* AddShadowedText(QWidget* parent, const char* name, const QRect& shadowBox, const QRect& textBox,
                               int pixelHeight, Qt::Alignment alignment, const QLabel* ground,
                               const QString& shadowCaption, const QString& caption);
    // An opaque, borderless panel with a centred caption.
    QLabel* AddPanel(QWidget* parent, const char* name, const QRect& geometry, int pixelHeight, bool bold, bool italic,
                     const QColor& textColour, const QString& caption);
    // The background picture of a size (loaded once, shared by every window of that size).
    QLabel* AddPicture(QWidget* parent, const QRect& geometry, const char* file);
    // The gradient name panel at the top: caption the city, drags, double-click picks a city.
    void AddNamePanel();
    void changeEvent(QEvent* event) override;

    bool TakesFocus = false;

private:
    // The caption's font size: the largest that fits the panel (in a batch, once it ends).
    void FitCaption(QWidget* panel, const QString& caption);
    void FitOffsetNow();

    // The texts last set (none before the first): a tick that sets the same again costs a comparison.
    std::optional<std::string> LongDateShown, ShortDateShown, WeekdayShown, TimeShown, OffsetShown, AlarmShown;
    std::optional<bool> ConvertingShown;
    // The time, date and alarm as a screen reader is told them: its description, new once a minute.
    SpokenClock Spoken;
    void TellSpokenDescription();
};

// Colour of the shadows beneath the black texts.
inline const QColor Silver{0xC0, 0xC0, 0xC0};

// Sets a text once: a text already shown changes nothing and repaints nothing.
void SetShownText(QLabel* label, const QString& text);
// The caption a mnemonic-painting panel shows as text: every '&' doubled.
std::string MnemonicCaption(const std::string& text);

} // namespace vorda

#pragma once
// The logo item: the word-mark centred on a black or white ground with a
// 1-pixel black frame. Its size and colour come from the settings file.

#include "windows/ItemWindow.h"

#include <QImage>

namespace vorda {

class LogoWindow final : public ItemWindow {
    Q_OBJECT
public:
    static constexpr int MediumHeight = 63;
    static constexpr int LargeHeight = 112;

    explicit LogoWindow(Prefs& settings);

    void SetLogoHeight(int height) override;
    void SetLogo(const std::string& name) override;
    // The menu's choices, for the item to keep and show.
    void ChooseLogoHeight(int height);
    void ChooseLogo(const std::string& name);
    int GetLogoHeight() const override { return height(); }
    std::string GetLogo() const override { return LogoName; }

    QLabel* LogoImage = nullptr;
    QMenu* LogoMenu = nullptr;

private:
    void DrawLogo(const QImage& logo, const QColor& ground);
    std::string LogoName;
};

} // namespace vorda

#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>

// The window and view settings that ovtcg.ini keeps between runs. Window values are in twips
// (15 to the pixel), the hand list width and the log height in pixels.
struct ViewSettings {
    QString Nickname;
    double WindowWidth = 11280;
    double WindowHeight = 7965;
    double HandListWidth = 225;
    double LogHeight = 57;
    bool SmallCards = false;      // menuMINI
    bool ScaleBackground = false; // menuPICSIZE
    double WindowLeft = 1695;
    double WindowTop = 630;
    bool WriteLog = true; // menuLOG
    bool Grid = false;    // menuGrid
    std::int16_t CardHelpListShown = 1;
};

inline constexpr double TwipsPerPixel = 15;

// The twelve lines of ovtcg.ini, in code page 932 with CR LF.
QByteArray ViewSettingsFile(const ViewSettings& settings);

// Applies the items of ovtcg.ini in order; at the end of the file or at the first item that
// cannot be applied, the settings not yet reached keep their values.
void ReadViewSettings(const QString& text, ViewSettings& settings);

#pragma once

#include <QString>
#include <QtGlobal>

#include <iterator>

// Every setting Wordlark keeps, listed once: where it lives, its name, its type letter and its
// default. The procedures read and write settings through these entries, never by spelling
// names again.
namespace wl::setting
{

enum class Place {
    ProductKey,    // HKLM, the product key
    UserKey,       // HKLM, the signed-in child's user key
    AppArea,       // the per-user application settings area, section "Settings"
    CharacterArea, // the same area, section "Characters": the characters' settings sheet
};

struct Def {
    Place place;
    const char *name;
    const char *type;         // type letter for the store; "" in the application settings area
    const char *defaultValue; // nullptr: today's date in the short date format
};

// The product key.
inline constexpr Def User{Place::ProductKey, "User", "s", ""};
inline constexpr Def Udate{Place::ProductKey, "Udate", "S", nullptr};
// The update server and its account, shared by the update check and the news bulletin.
inline constexpr Def UpdateServer{Place::ProductKey, "UpdateServer", "S",
                                  "ftp://updates.vantorel.example/wordlark/"};
inline constexpr Def UpdateUser{Place::ProductKey, "UpdateUser", "S", "anonymous"};
inline constexpr Def UpdatePassword{Place::ProductKey, "UpdatePassword", "S", ""};
inline constexpr Def UpdatePassive{Place::ProductKey, "UpdatePassive", "D", "1"}; // 1 passive FTP
// The maker's web address; an administrator may change it.
inline constexpr Def WebAddress{Place::ProductKey, "WebAddress", "S",
                                "https://www.vantorel.example/wordlark"};

// The user key of each child.
inline constexpr Def Toolbar{Place::UserKey, "Toolbar", "D", "0"};
inline constexpr Def Jokes{Place::UserKey, "Jokes", "D", "1"};
inline constexpr Def Help{Place::UserKey, "Help", "D", "1"};
inline constexpr Def Intros{Place::UserKey, "Intros", "D", "1"};
inline constexpr Def Pdate{Place::UserKey, "Pdate", "S", ""};
inline constexpr Def Ldate{Place::UserKey, "Ldate", "S", ""};
inline constexpr Def First{Place::UserKey, "First", "S", "true"};
inline constexpr Def StartChar{Place::UserKey, "StartChar", "S", "Genie"};
inline constexpr Def IntroChar{Place::UserKey, "IntroChar", "S", "Robby"};
inline constexpr Def AskChar{Place::UserKey, "AskChar", "S", "Merlin"};
inline constexpr Def CheckChar{Place::UserKey, "CheckChar", "S", "Peedy"};
inline constexpr Def FullScreen{Place::UserKey, "FullScreen", "D", "0"}; // 1 full screen
// The child's English as a dictionary name ("en_GB"); empty: the system's.
inline constexpr Def English{Place::UserKey, "English", "S", ""};
inline constexpr Def EasyRead{Place::UserKey, "EasyRead", "D", "0"}; // 1 easy-read letters

// Window placements in twips, stored as the text of a single-precision number.
inline constexpr Def MainLeft{Place::AppArea, "MainLeft", "", "1000"};
inline constexpr Def MainTop{Place::AppArea, "MainTop", "", "1000"};
inline constexpr Def MainWidth{Place::AppArea, "MainWidth", "", "6500"};
inline constexpr Def MainHeight{Place::AppArea, "MainHeight", "", "6500"};
inline constexpr Def SearchLeft{Place::AppArea, "SearchLeft", "", "1000"};
inline constexpr Def SearchTop{Place::AppArea, "SearchTop", "", "1000"};
inline constexpr Def ScrambleLeft{Place::AppArea, "ScrambleLeft", "", "1000"};
inline constexpr Def ScrambleTop{Place::AppArea, "ScrambleTop", "", "1000"};

// The characters' settings sheet, as numbers (Speech 1 or 0); the defaults are those of
// CharacterSettings.
inline constexpr Def Speech{Place::CharacterArea, "Speech", "", "1"};
inline constexpr Def Volume{Place::CharacterArea, "Volume", "", "80"};
inline constexpr Def Speed{Place::CharacterArea, "Speed", "", "100"};
inline constexpr Def Size{Place::CharacterArea, "Size", "", "100"};
inline constexpr Def BalloonFontSize{Place::CharacterArea, "BalloonFontSize", "", "14"};

inline constexpr const Def *kAll[] = {
    &User,           &Udate,         &UpdateServer,    &UpdateUser,
    &UpdatePassword, &UpdatePassive, &WebAddress,      &Toolbar,
    &Jokes,          &Help,          &Intros,          &Pdate,
    &Ldate,          &First,         &StartChar,       &IntroChar,
    &AskChar,        &CheckChar,     &MainLeft,        &MainTop,
    &MainWidth,      &MainHeight,    &SearchLeft,      &SearchTop,
    &ScrambleLeft,   &ScrambleTop,   &Speech,          &Volume,
    &Speed,          &Size,          &BalloonFontSize, &FullScreen,
    &EasyRead,       &English};

// The root all store settings live under, and the application settings area's names.
inline constexpr const char *kRoot = "HKLM";
inline constexpr const char *kAppSection = "Settings";
inline constexpr const char *kCharacterSection = "Characters";

// Whether the entry lives in the application settings area (readAppText, saveAppText) rather
// than in the store's keys.
constexpr bool inAppArea(const Def &def)
{
    return def.place == Place::AppArea || def.place == Place::CharacterArea;
}
QString appName(); // the application title, "Wordlark"

// The key path of a store setting: the product key, or the user key of `userName`.
QString keyPath(const Def &def, const QString &userName);
// The default as text (today's date for Udate).
QString defaultText(const Def &def);

// Typed access for the signed-in child (ProgramState's current user) and the product key.
// Reads give the default when the value is missing or unreadable; writes report the store's
// status, which callers may ignore.
QString readText(const Def &def);
qint32 writeText(const Def &def, const QString &text);
// A "D" flag read into 16 bits; a stored number outside that range gives the default.
qint16 readFlag(const Def &def);
qint32 writeFlag(const Def &def, qint16 value);
// The same for a named child rather than the signed-in one.
QString readText(const Def &def, const QString &userName);
qint16 readFlag(const Def &def, const QString &userName);
qint32 writeText(const Def &def, const QString &text, const QString &userName);
qint32 writeFlag(const Def &def, qint16 value, const QString &userName);

// The application settings area: the default when the key is missing.
QString readAppText(const Def &def);
void saveAppText(const Def &def, const QString &text);

} // namespace wl::setting

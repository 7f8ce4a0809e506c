#pragma once

#include "characters/charactersettings.h"

#include <QDialog>

class QCheckBox;
class QSlider;
class QSpinBox;
class QDialogButtonBox;

namespace wl
{

// The character service's own settings sheet: speech on or off, volume, speed, character
// size and balloon type size, stored per user and applied to every character at once.
class CharacterSheet : public QDialog
{
    Q_OBJECT
public:
    explicit CharacterSheet(QWidget *parent = nullptr);

    // Opens the one sheet (not modal), or brings it forward when it is open.
    static CharacterSheet *open(QWidget *parent);

    CharacterSettings values() const;
    void setValues(const CharacterSettings &s);

    QCheckBox *chkSpeech = nullptr;
    QSlider *sldVolume = nullptr;
    QSlider *sldSpeed = nullptr;
    QSlider *sldSize = nullptr;
    QSpinBox *spnBalloonFont = nullptr;
    QDialogButtonBox *buttons = nullptr;

    void accept() override;
};

} // namespace wl

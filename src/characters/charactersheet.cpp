/*
 * A non-modal dialog that edits CharacterSettings with a check box, three sliders and a spin box.
 * The controls are filled from CharacterSettings::load at construction, and again whenever open
 * brings back a sheet that still exists; values reads them back, clamped. Only accept stores
 * anything: it saves, calls Agent::applySettingsEverywhere and closes. Cancel closes without
 * writing, and Restore Defaults only refills the controls with a default-constructed
 * CharacterSettings, which is kept only if Ok follows.
 */
#include "characters/charactersheet.h"

#include "characters/agent.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

namespace wl
{

namespace
{
QSlider *slider(QWidget *parent, const char *name, const QString &accessible, int lo, int hi,
                int step)
{
    auto *s = new QSlider(Qt::Horizontal, parent);
    s->setObjectName(QString::fromLatin1(name));
    s->setAccessibleName(accessible);
    s->setRange(lo, hi);
    s->setSingleStep(step);
    // The page step is twice the single step: volume moves 5 per arrow key and 10 per page.
    s->setPageStep(step * 2);
    return s;
}
} // namespace

CharacterSheet::CharacterSheet(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CharacterSheet"));
    setWindowTitle(tr("Character settings"));
    setAccessibleName(tr("Character settings"));

    chkSpeech = new QCheckBox(tr("&Speak out loud"), this);
    chkSpeech->setObjectName(QStringLiteral("chkSpeech"));
    chkSpeech->setAccessibleName(tr("Speak out loud"));
    // Slider and spin box ranges equal the bounds clamped() enforces, so the controls cannot hold
    // a value that saving would alter.
    sldVolume = slider(this, "sldVolume", tr("Volume"), 0, 100, 5);
    sldSpeed = slider(this, "sldSpeed", tr("Speed of speech"), 50, 200, 10);
    sldSize = slider(this, "sldSize", tr("Size of the characters"), 50, 200, 10);
    spnBalloonFont = new QSpinBox(this);
    spnBalloonFont->setObjectName(QStringLiteral("spnBalloonFont"));
    spnBalloonFont->setAccessibleName(tr("Size of the words in the balloon"));
    spnBalloonFont->setRange(8, 32);
    spnBalloonFont->setSuffix(tr(" pt"));

    auto *form = new QFormLayout;
    form->addRow(chkSpeech);
    form->addRow(tr("&Volume:"), sldVolume);
    form->addRow(tr("S&peed:"), sldSpeed);
    form->addRow(tr("Character si&ze:"), sldSize);
    form->addRow(tr("&Balloon words:"), spnBalloonFont);
    // This keeps the volume slider in step while the user clicks. setValues sets the enabled state
    // itself, because setChecked to the state already shown emits no toggled.
    connect(chkSpeech, &QCheckBox::toggled, sldVolume, &QWidget::setEnabled);

    buttons = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::RestoreDefaults, this);
    buttons->setObjectName(QStringLiteral("buttons"));
    // Each button gets an object name that does not depend on its translated text.
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("cmdKeep"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cmdLeave"));
    buttons->button(QDialogButtonBox::RestoreDefaults)->setObjectName(QStringLiteral("cmdUsual"));
    buttons->button(QDialogButtonBox::Ok)->setAccessibleName(tr("Keep these settings"));
    buttons->button(QDialogButtonBox::Cancel)
        ->setAccessibleName(tr("Leave the settings as they were"));
    buttons->button(QDialogButtonBox::RestoreDefaults)
        ->setAccessibleName(tr("Back to the usual settings"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Nothing is saved here; the defaults only replace what the controls show.
    connect(buttons->button(QDialogButtonBox::RestoreDefaults), &QPushButton::clicked, this,
            [this] { setValues(CharacterSettings()); });

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);

    setValues(CharacterSettings::load());
}

CharacterSheet *CharacterSheet::open(QWidget *parent)
{
    // The sheet deletes itself on close, which nulls the QPointer, so the next open builds a fresh
    // sheet; parent is used only then. While a sheet is alive, open reloads the stored values into
    // it, replacing any unsaved edits.
    static QPointer<CharacterSheet> sheet;
    if (!sheet) {
        sheet = new CharacterSheet(parent);
        sheet->setAttribute(Qt::WA_DeleteOnClose);
    } else {
        sheet->setValues(CharacterSettings::load());
    }
    sheet->show();
    sheet->raise();
    sheet->activateWindow();
    return sheet;
}

CharacterSettings CharacterSheet::values() const
{
    CharacterSettings s;
    s.speech = chkSpeech->isChecked();
    s.volume = sldVolume->value();
    s.speed = sldSpeed->value();
    s.size = sldSize->value();
    s.balloonFontSize = spnBalloonFont->value();
    return s.clamped();
}

void CharacterSheet::setValues(const CharacterSettings &in)
{
    const CharacterSettings s = in.clamped();
    chkSpeech->setChecked(s.speech);
    sldVolume->setValue(s.volume);
    sldVolume->setEnabled(s.speech);
    sldSpeed->setValue(s.speed);
    sldSize->setValue(s.size);
    spnBalloonFont->setValue(s.balloonFontSize);
}

void CharacterSheet::accept()
{
    // Saving runs before the settings are applied everywhere, and it also updates the cache that
    // CharacterSettings::load returns.
    values().save();
    Agent::applySettingsEverywhere();
    QDialog::accept();
}

} // namespace wl

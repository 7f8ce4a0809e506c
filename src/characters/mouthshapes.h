#pragma once

#include "characters/charactermodel.h"

#include <QString>

namespace wl
{

// The mouth shape for one phoneme as the speech engine reports it in IPA (espeak-ng phoneme
// events with IPA names): lips shut for m, b, p, f, v and silence; rounded for o, u, w, sh;
// wide for i, e, a as in "cat", s and z; open for the other vowels and consonants. Stress and
// length marks are ignored; an unknown or empty name gives Closed.
MouthShape mouthShapeForPhoneme(const QString &ipa);

// The same for a phone of flite's US English phone set ("pau", "aa", "sh", ...).
MouthShape mouthShapeForFlitePhone(const QString &phone);

} // namespace wl

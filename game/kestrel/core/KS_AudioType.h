// The Kestrel layer's five sounds; each clip's path ends in its value name.
#pragma once

enum class KS_AudioType : int { Button = 0, SpinDice = 1, SpinSlots = 2, Fly = 3, Effect = 4 };

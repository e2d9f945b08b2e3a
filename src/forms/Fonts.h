#pragma once
// The faces the windows are laid out for (Tahoma, MS Sans Serif, Arial,
// Arial Narrow, MS Serif) and the free faces that stand in for them where
// they are missing; scripts/install-deps.sh installs those.

namespace forms {

// Makes the stand-in faces known to the program and names them as the
// substitutes of the layout faces. Needs the application object; call it
// once before the first window is made.
void installLayoutFonts();

} // namespace forms

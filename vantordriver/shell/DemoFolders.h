#pragma once

// Emulated keyboards must never change what belongs to the user's real ones: in demo
// mode the settings move to the subfolder "demo" of the settings folder and, unless
// the caller chose a data folder itself, the profile stores to "<data folder>demo/".
void KeepDemoApart(bool dataFolderChosen);

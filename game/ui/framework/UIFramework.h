#pragma once
// Registers the framework's components as layout elements (UIBase, UISimpleMsg, UIMessageBox,
// ScaleButton, ImageText, MyDropDown, DropDownItem, UIAnim_DoSacle, UIBtnAni, SizeToDragMode,
// MyScrollView, CircularList, PointerEventRelay, LanguageText, UIChangeFont) and the toast and
// message box as windows the driver can open, and lets labels with a `key` read the language
// table. Call once at start-up, before any window loads; calling again does no harm.
void RegisterUIFramework();

#pragma once

#include "dialog_template.h"

#include <span>

// The sets of dialog templates FindDialogTemplate searches, one function per source file.
std::span<const DialogTemplate> MessageTemplates(); // 7501 to 7513, 7561 to 7563
std::span<const DialogTemplate> OptionsTemplates(); // 7541
std::span<const DialogTemplate> RecordTemplates();  // 7521, 7522, 7531 to 7533, 7542 to 7544

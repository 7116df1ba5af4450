#pragma once

// Marks what a shared library of the suite makes visible; everything else is hidden.
#define VANTOR_EXPORT __attribute__((visibility("default")))

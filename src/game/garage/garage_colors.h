// The garage's colour tables: paint, and the window tint of the garage buttons, of the menu's
// start-up restore (denser from index 6 on) and of the gameplay car (lighter).
#pragma once

#include <array>
#include <cstdint>

#include "platform/math.h"

namespace bay::garage {

struct Rgba8 {
  std::uint8_t r, g, b, a;
};
using ColorTable = std::array<Rgba8, 11>;

inline constexpr int kChoices = 11;  // paints, tints, rim sets and spoilers
inline constexpr int kExhausts = 5;

inline constexpr ColorTable kPaint{{{255, 255, 255, 255},
                                    {50, 50, 50, 255},
                                    {255, 0, 0, 255},
                                    {0, 200, 0, 255},
                                    {0, 120, 200, 255},
                                    {255, 240, 0, 255},
                                    {0, 160, 140, 255},
                                    {255, 69, 0, 255},
                                    {255, 20, 147, 255},
                                    {209, 95, 208, 255},
                                    {139, 69, 19, 255}}};

inline constexpr ColorTable kGarageTint{{{255, 255, 255, 50},
                                         {100, 100, 100, 80},
                                         {0, 0, 0, 150},
                                         {255, 255, 130, 50},
                                         {255, 100, 100, 60},
                                         {90, 75, 255, 60},
                                         {0, 160, 140, 60},
                                         {255, 69, 0, 60},
                                         {255, 20, 147, 60},
                                         {209, 95, 208, 60},
                                         {139, 69, 19, 60}}};

// Kept as the game has always restored it: a tint chosen at 6..10 comes back denser.
inline constexpr ColorTable kStartupTint{{{255, 255, 255, 50},
                                          {100, 100, 100, 80},
                                          {0, 0, 0, 150},
                                          {255, 255, 130, 50},
                                          {255, 100, 100, 60},
                                          {90, 75, 255, 60},
                                          {0, 160, 140, 100},
                                          {255, 48, 48, 100},
                                          {255, 20, 147, 100},
                                          {209, 95, 208, 100},
                                          {139, 69, 19, 100}}};

inline constexpr ColorTable kCarTint{{{255, 255, 255, 20},
                                      {100, 100, 100, 20},
                                      {0, 0, 0, 80},
                                      {255, 255, 130, 20},
                                      {255, 100, 100, 20},
                                      {90, 75, 255, 20},
                                      {0, 160, 140, 20},
                                      {255, 69, 0, 20},
                                      {255, 20, 147, 20},
                                      {209, 95, 208, 20},
                                      {139, 69, 19, 20}}};

inline Color toColor(Rgba8 c) { return Color(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f); }

// An index into a table of `count` rows, or 0 when it is outside.
inline int orFirst(int index, int count) { return index >= 0 && index < count ? index : 0; }

}  // namespace bay::garage

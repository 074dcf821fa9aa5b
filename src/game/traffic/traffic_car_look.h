// The traffic car's body styles and material slots, shared by its mesh builder and the cars
// (the spawner paints slot kTrafficCarPaintSlot, the car lights its brake lights).
#pragma once

namespace bay {

enum class TrafficCarStyle { saloon, hatch, van, taxi, pickup };
constexpr int kTrafficCarStyles = 5;

constexpr int kTrafficCarPaintSlot = 0;
constexpr int kTrafficCarGlassSlot = 1;
constexpr int kTrafficCarTrimSlot = 2;
constexpr int kTrafficCarHeadlightSlot = 3;
constexpr int kTrafficCarTaillightSlot = 4;
constexpr int kTrafficCarTyreSlot = 5;
constexpr int kTrafficCarRimSlot = 6;
constexpr int kTrafficCarSignSlot = 7;  // the taxi's roof sign; a stripe on the others

// Body length and width of each style, metres (the collider and the spacing use them).
struct TrafficCarSize {
  float length, width, height;
};
constexpr TrafficCarSize kTrafficCarSizes[kTrafficCarStyles] = {
    {4.6f, 1.80f, 1.45f},  // saloon
    {4.0f, 1.75f, 1.50f},  // hatch
    {4.9f, 1.95f, 2.10f},  // van
    {4.6f, 1.80f, 1.45f},  // taxi
    {5.2f, 1.90f, 1.80f},  // pickup
};

}  // namespace bay

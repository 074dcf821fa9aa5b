/*
 * Converts between a moment and its local-time text in both directions. Both use the same
 * civil-date arithmetic, which counts a date and time as if it were UTC: writing takes the
 * distance from the real moment as the offset, and reading subtracts the written offset. Reading
 * doesn't ask for the device's time zone, so a text still names the same moment after the device
 * moves to another one.
 */
#include "promo/local_time_text.h"

#include <cstdio>
#include <ctime>

namespace bay {

namespace {

using std::chrono::seconds;

// Seconds from 1970-01-01T00:00:00 to the civil date and time, as if it were UTC.
long long civilSeconds(int year, unsigned month, unsigned day, int hour, int minute, int second) {
  const std::chrono::sys_days days =
      std::chrono::year_month_day{std::chrono::year{year}, std::chrono::month{month}, std::chrono::day{day}};
  return days.time_since_epoch().count() * 86400LL + hour * 3600LL + minute * 60LL + second;
}

// The digits of text[at, at + n) as a number, or -1.
int digits(std::string_view text, std::size_t at, std::size_t n) {
  if (at + n > text.size()) return -1;
  int v = 0;
  for (std::size_t i = at; i < at + n; ++i) {
    if (text[i] < '0' || text[i] > '9') return -1;
    v = v * 10 + (text[i] - '0');
  }
  return v;
}

}  // namespace

std::string formatLocalTime(WallClock::time_point t) {
  const std::time_t secs = WallClock::to_time_t(t);
  std::tm local{};
  // One thread runs the game; localtime's shared buffer is copied at once.
  if (const std::tm* p = std::localtime(&secs)) local = *p;
  // At 12:03:22 UTC on a device two hours ahead, the local 14:03:22 counted as UTC lies 7200
  // seconds after secs, which gives 120 minutes and "+02:00".
  const long long asUtc = civilSeconds(local.tm_year + 1900, unsigned(local.tm_mon + 1), unsigned(local.tm_mday),
                                       local.tm_hour, local.tm_min, local.tm_sec);
  const int offsetMinutes = int((asUtc - static_cast<long long>(secs)) / 60);  // within a day
  // The sign is printed on its own, because / and % would both give negative parts: -90 becomes
  // 90, then "-" with 01 and 30.
  const int absMinutes = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d%c%02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
                local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, offsetMinutes < 0 ? '-' : '+',
                absMinutes / 60, absMinutes % 60);
  return buf;
}

std::optional<WallClock::time_point> parseLocalTime(std::string_view text) {
  // YYYY-MM-DDTHH:MM:SS then Z or +HH:MM / -HH:MM
  if (text.size() < 20 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':')
    return std::nullopt;
  const int year = digits(text, 0, 4), month = digits(text, 5, 2), day = digits(text, 8, 2);
  const int hour = digits(text, 11, 2), minute = digits(text, 14, 2), second = digits(text, 17, 2);
  if (year < 0 || month < 0 || day < 0 || hour < 0 || minute < 0 || second < 0) return std::nullopt;
  const std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{unsigned(month)},
                                         std::chrono::day{unsigned(day)}};
  // digits() lets through numbers no calendar has; ok() refuses a date such as February 30, and a
  // leap second written as 60 is refused too.
  if (!date.ok() || hour > 23 || minute > 59 || second > 59) return std::nullopt;
  long long offsetMinutes = 0;
  // The exact lengths, 20 with "Z" and 25 with an offset, refuse text with anything after the
  // time.
  if (text.size() == 20 && text[19] == 'Z') {
    offsetMinutes = 0;
  } else if (text.size() == 25 && (text[19] == '+' || text[19] == '-') && text[22] == ':') {
    const int oh = digits(text, 20, 2), om = digits(text, 23, 2);
    if (oh < 0 || om < 0 || oh > 18 || om > 59) return std::nullopt;
    offsetMinutes = (oh * 60LL + om) * (text[19] == '-' ? -1 : 1);
  } else {
    return std::nullopt;
  }
  // 14:03:22 with +02:00 loses 7200 seconds and gives 12:03:22 UTC; a negative offset adds
  // instead.
  const long long utc = civilSeconds(year, unsigned(month), unsigned(day), hour, minute, second) - offsetMinutes * 60;
  return WallClock::time_point(std::chrono::duration_cast<WallClock::duration>(seconds(utc)));
}

}  // namespace bay

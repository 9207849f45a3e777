#pragma once
// Calendar dates without a time of day, and the injectable clock that supplies today.
#include <optional>
#include <string>

namespace deriza {

struct Date {
  int Year = 2000, Month = 1, Day = 1;
  friend bool operator==(const Date&, const Date&) = default;
  friend auto operator<=>(const Date&, const Date&) = default;
};

bool IsValidDate(int year, int month, int day);
// Weekday with Sunday first: 1 Sunday .. 7 Saturday.
int Weekday(const Date& date);
// Whole days from `from` to `to` (negative when `to` is earlier).
int DaysBetween(const Date& from, const Date& to);
Date AddDays(const Date& date, int days);
// "YYYY/MM/DD".
std::string DateText(const Date& date);

class Clock {
 public:
  virtual ~Clock() = default;
  virtual Date Today() const = 0;
};

class SystemClock final : public Clock {
 public:
  Date Today() const override;  // local date
};

class FixedClock final : public Clock {
 public:
  explicit FixedClock(Date today) : today_(today) {}
  Date Today() const override { return today_; }
  void Set(Date today) { today_ = today; }

 private:
  Date today_;
};

}  // namespace deriza

// Cost-code series: the groups of cost codes that share their leading
// characters, on two levels the company settings fix, and the protocol by
// which a report closes their subtotals within a job.
//
// The series code of one level keeps the first L - D + 1 characters of the
// cost code (L the company's cost-code length, D the level's digit place),
// fills up with zeros and is cut to L characters: with L = 3 the code "123"
// is in series "123" for D = 1, "120" for D = 2 and "100" for D = 3, and "1"
// is in "100" for D = 1. A digit place of 0 keeps the whole code, one beyond
// L keeps none of it (all zeros); for an L outside 1 to 10 the code is not
// cut. The series' caption is the cost-code dictionary's description of the
// series code (the code's first 10 characters), cut to 20 characters, or the
// code followed by " Series" when the dictionary has no such code.
//
// Both levels are always worked out; a level whose digit place is 0 never
// closes a subtotal.
//
// SeriesBreaks says when the subtotals of a job's kept lines close. The
// first level is the outer one: before a line whose second-level code
// differs from the previous kept line's, the second-level subtotal closes,
// and then, when its first-level code differs too, the first-level subtotal;
// a level whose digit place is 0 never closes, and the first kept line of a
// job closes nothing. Whenever the first-level code changes (the first line
// of a job too) both levels start again from zero. The captions a closing
// subtotal prints are those of the series that closes: the previous kept
// line's. A job's last subtotals close at its end, when it kept a line.
//
// Codes compare as the run time compares texts: trailing blanks never matter.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace vltjc {

inline constexpr std::size_t kSeriesCaptionWidth = 20;

struct SeriesSettings {
  int codeLength = 0;    // SYS.CostCodeLength
  int firstDigits = 0;   // SYS.SeriesDigits1; 0: no first-level subtotals
  int secondDigits = 0;  // SYS.SeriesDigits2; 0: no second-level subtotals
};

struct Series {
  std::string code;
  std::string caption;
};

struct LineSeries {
  Series first;
  Series second;
};

// The series code of a cost code at one level (no caption).
std::string seriesCode(std::string_view costCode, int codeLength, int digits);

// The series of budget lines with their captions. Captions are read from the
// thread's JCCode file (which must be open; its buffer is overwritten) once
// per series code for the object's life.
class CostCodeSeries {
 public:
  explicit CostCodeSeries(SeriesSettings settings) : settings_(settings) {}

  const SeriesSettings& settings() const { return settings_; }
  LineSeries of(std::string_view costCode);

 private:
  Series level(std::string_view costCode, int digits);
  const std::string& caption(const std::string& code);

  SeriesSettings settings_;
  std::map<std::string, std::string> captions_;
};

// Reads the single Systems row (opened when closed); zeros when there is none.
SeriesSettings readSeriesSettings();

class SeriesBreaks {
 public:
  explicit SeriesBreaks(const SeriesSettings& settings)
      : firstOn_(settings.firstDigits != 0), secondOn_(settings.secondDigits != 0) {}

  struct Due {
    bool closeSecond = false;
    bool closeFirst = false;
    bool restartLevels = false;  // both levels start again from zero
  };

  void startJob();
  // Before a kept line is added: what closes, inner level first.
  Due before(const LineSeries& line) const;
  // After the kept line was taken: it becomes the previous line.
  void after(const LineSeries& line);
  // At the end of the job: the last subtotals, when the job kept a line.
  Due atJobEnd() const;

  // The captions of the series a subtotal closes (LASTGROUPDESCRIPTION and
  // LASTGROUPDESCRIPTION2).
  const std::string& firstCaption() const { return firstCaption_; }
  const std::string& secondCaption() const { return secondCaption_; }

 private:
  bool firstOn_;
  bool secondOn_;
  bool keptLine_ = false;
  std::string firstCode_;
  std::string secondCode_;
  std::string firstCaption_;
  std::string secondCaption_;
};

}  // namespace vltjc

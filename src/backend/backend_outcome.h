#pragma once

#include <optional>
#include <stdexcept>
#include <utility>

#include "backend/playfab_error.h"

namespace torchward {

// What one backend operation answers: its result, or the error the caller is told.
template <class Result>
class BackendOutcome {
 public:
  BackendOutcome(Result result) : result_(std::move(result)) {}     // NOLINT: implicit by design
  BackendOutcome(PlayFabError error) : error_(std::move(error)) {}  // NOLINT

  bool Ok() const { return result_.has_value(); }
  // Throws std::logic_error, naming the error, when there is no result.
  const Result& Value() const {
    if (!result_) {
      throw std::logic_error("no backend result: " + error_.GenerateErrorReport());
    }
    return *result_;
  }
  // Precondition: !Ok().
  const PlayFabError& Error() const { return error_; }

 private:
  std::optional<Result> result_;
  PlayFabError error_;
};

}  // namespace torchward

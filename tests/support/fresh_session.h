// A new run session for as long as it lives: as when the program starts, and again when it goes,
// so that nothing a test leaves in the session reaches the next.
#pragma once

#include "state/run_session.h"

namespace bay::test {

class FreshSession {
public:
  FreshSession() { session = {}; }
  ~FreshSession() { session = {}; }
  FreshSession(const FreshSession&) = delete;
  FreshSession& operator=(const FreshSession&) = delete;
};

}  // namespace bay::test

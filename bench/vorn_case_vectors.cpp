#include "vorn_case_vectors.hpp"

namespace bench {

std::span<const CaseVector> vorn_case_vectors() {
  static const std::vector<CaseVector> cases = {
      {"parse_setup", {"vorn", "setup", "testid"}},
      {"parse_poll_minimal", {"vorn", "poll", "myid"}},
      {"parse_poll_all_flags", {"vorn", "poll", "myid", "listen", "--setup", "--live", "--psyche"}},
      {"parse_poll_session_id", {"vorn", "poll", "myid", "--session-id", "abc-123-uuid"}},
      {"parse_send_with_reply_to", {"vorn", "send", "target", "--reply-to", "myid"}},
      {"parse_deliver_alias", {"vorn", "deliver", "target", "from"}},
      {"parse_stop_all", {"vorn", "stop", "--all"}},
      {"parse_live_start_period", {"vorn", "live", "start", "waffle", "--period", "600"}},
      {"live_fork_pulse_psyche_flag_parses", {"vorn", "live", "fork", "src", "new", "--pulse-psyche"}},
      {"parse_live_amend_signoff", {"vorn", "live", "amend-signoff", "doyle", "extra", "work", "done"}},
      {"reject_unknown_subcommand", {"vorn", "foobar"}, false},
  };
  return cases;
}

}  // namespace bench

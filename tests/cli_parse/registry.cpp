#include "registry.hpp"

#include <algorithm>
#include <array>
#include <functional>

#include "cases.hpp"

namespace cli_parse {
namespace {

constexpr std::array kRegistry = std::to_array<CaseDescriptor>({
    {"live_fork_pulse_psyche_flag_parses", &cases::live_fork_pulse_psyche_flag_parses},
    {"live_revive_pulse_psyche_flag_parses", &cases::live_revive_pulse_psyche_flag_parses},
    {"live_start_default_period_is_480", &cases::live_start_default_period_is_480},
    {"live_start_period_60_threads_through", &cases::live_start_period_60_threads_through},
    {"live_start_pulse_psyche_default_false", &cases::live_start_pulse_psyche_default_false},
    {"live_start_pulse_psyche_flag_parses", &cases::live_start_pulse_psyche_flag_parses},
    {"parse_ask_alias", &cases::parse_ask_alias},
    {"parse_cleanup_session", &cases::parse_cleanup_session},
    {"parse_cleanup_session_with_id", &cases::parse_cleanup_session_with_id},
    {"parse_deliver_alias", &cases::parse_deliver_alias},
    {"parse_doctor", &cases::parse_doctor},
    {"parse_doctor_fix", &cases::parse_doctor_fix},
    {"parse_list", &cases::parse_list},
    {"parse_live_amend_signoff", &cases::parse_live_amend_signoff},
    {"parse_live_clear_psyche", &cases::parse_live_clear_psyche},
    {"parse_live_commune", &cases::parse_live_commune},
    {"parse_live_commune_no_id", &cases::parse_live_commune_no_id},
    {"parse_live_list", &cases::parse_live_list},
    {"parse_live_list_psyches", &cases::parse_live_list_psyches},
    {"parse_live_psyche_download", &cases::parse_live_psyche_download},
    {"parse_live_pulse_wait", &cases::parse_live_pulse_wait},
    {"parse_live_revive", &cases::parse_live_revive},
    {"parse_live_revive_period", &cases::parse_live_revive_period},
    {"parse_live_start", &cases::parse_live_start},
    {"parse_live_start_period", &cases::parse_live_start_period},
    {"parse_live_stop", &cases::parse_live_stop},
    {"parse_live_stop_all", &cases::parse_live_stop_all},
    {"parse_poll_all_flags", &cases::parse_poll_all_flags},
    {"parse_poll_minimal", &cases::parse_poll_minimal},
    {"parse_poll_session_id", &cases::parse_poll_session_id},
    {"parse_qmx_setup", &cases::parse_qmx_setup},
    {"parse_reboot", &cases::parse_reboot},
    {"parse_reboot_without_id", &cases::parse_reboot_without_id},
    {"parse_reply_deprecated", &cases::parse_reply_deprecated},
    {"parse_ring", &cases::parse_ring},
    {"parse_ring_without_from", &cases::parse_ring_without_from},
    {"parse_send", &cases::parse_send},
    {"parse_send_deferred", &cases::parse_send_deferred},
    {"parse_send_with_reply_to", &cases::parse_send_with_reply_to},
    {"parse_send_without_from", &cases::parse_send_without_from},
    {"parse_session_resume", &cases::parse_session_resume},
    {"parse_setup", &cases::parse_setup},
    {"parse_setup_with_mode", &cases::parse_setup_with_mode},
    {"parse_stash", &cases::parse_stash},
    {"parse_stash_with_psyche", &cases::parse_stash_with_psyche},
    {"parse_stop_all", &cases::parse_stop_all},
    {"parse_stop_id", &cases::parse_stop_id},
    {"reject_unknown_subcommand", &cases::reject_unknown_subcommand},
});

// Strictly ascending names are both sorted and unique.
static_assert(std::ranges::adjacent_find(kRegistry, std::ranges::greater_equal{}, &CaseDescriptor::name) ==
                  kRegistry.end(),
              "case names must be unique and sorted in ascending byte order");

}  // namespace

std::span<const CaseDescriptor> registry() { return kRegistry; }

}  // namespace cli_parse

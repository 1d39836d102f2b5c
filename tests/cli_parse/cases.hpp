/*
 * Declares constant case objects that are defined elsewhere, so that code including this header
 * can refer to them by name. A declaration neither registers nor runs a case: something has to
 * reach the object and call its run(), which hands the stored argument vector to the check
 * function.
 */
#pragma once
// Every case of the parse test program, in the order in which they stand in
// their files.

#include "case.hpp"

namespace cli_parse::cases {

// Top-level subcommands (cases_top.cpp).
extern const Case parse_setup;
// extern matters here: a const object at namespace scope otherwise has internal linkage, and other
// source files could not share it. A definition has to see this declaration or say extern itself.
extern const Case parse_setup_with_mode;
extern const Case parse_poll_minimal;
extern const Case parse_poll_all_flags;
extern const Case parse_poll_session_id;
extern const Case parse_doctor;
extern const Case parse_doctor_fix;
extern const Case parse_send;
extern const Case parse_send_without_from;
extern const Case parse_send_with_reply_to;
extern const Case parse_send_deferred;
extern const Case parse_deliver_alias;
extern const Case parse_ring;
extern const Case parse_ring_without_from;
extern const Case parse_ask_alias;
extern const Case parse_reply_deprecated;
extern const Case parse_list;
extern const Case parse_stop_id;
extern const Case parse_stop_all;
extern const Case parse_cleanup_session;
extern const Case parse_cleanup_session_with_id;
extern const Case parse_qmx_setup;
extern const Case parse_reboot;
extern const Case parse_reboot_without_id;
extern const Case parse_stash;
extern const Case parse_stash_with_psyche;
extern const Case parse_session_resume;
extern const Case reject_unknown_subcommand;

// The `live` group (cases_live.cpp).
extern const Case parse_live_start;
// Both groups share one namespace, so a name repeated from the group above would mean the same
// object, not a second case.
extern const Case parse_live_start_period;
extern const Case live_start_default_period_is_480;
extern const Case live_start_period_60_threads_through;
extern const Case live_start_pulse_psyche_default_false;
extern const Case live_start_pulse_psyche_flag_parses;
extern const Case live_revive_pulse_psyche_flag_parses;
extern const Case live_fork_pulse_psyche_flag_parses;
extern const Case parse_live_stop;
extern const Case parse_live_stop_all;
extern const Case parse_live_list;
extern const Case parse_live_commune;
extern const Case parse_live_commune_no_id;
extern const Case parse_live_amend_signoff;
extern const Case parse_live_pulse_wait;
extern const Case parse_live_list_psyches;
extern const Case parse_live_psyche_download;
extern const Case parse_live_clear_psyche;
extern const Case parse_live_revive;
extern const Case parse_live_revive_period;

}  // namespace cli_parse::cases

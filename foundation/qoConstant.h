#pragma once
#include <array>

// Month names, January first.
inline constexpr std::array<const char*, 12> MonthNames = {
    "Januari", "Februari", "Maret",     "April",   "Mei",      "Juni",
    "Juli",    "Agustus",  "September", "Oktober", "November", "Desember"};

// Account-group names by account-type code; 0 is the choice without a filter.
inline constexpr std::array<const char*, 6> AccountGroupNames = {
    "Semua", "Aktiva", "Hutang", "Modal", "Pendapatan", "Biaya"};

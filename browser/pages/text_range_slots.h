#pragma once

// The text ranges a page view keeps, one per user, so that none moves another's range.
namespace vorlane::text_range_slots {

inline constexpr int kPageSearch = 1;
inline constexpr int kLineMarker = 2;
// Each highlight run takes the next slot from here on.
inline constexpr int kFirstHighlight = 10;

}  // namespace vorlane::text_range_slots

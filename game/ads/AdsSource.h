#pragma once
// Where an advert was offered, for the analytics vocabulary.
enum class AdsSource { Full_ad = 0, Suggest = 1, Remove_Ad = 2, Draw_fail = 3 };

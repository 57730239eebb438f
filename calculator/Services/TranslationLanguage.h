#ifndef KIV_TRANSLATIONLANGUAGE_H
#define KIV_TRANSLATIONLANGUAGE_H

namespace kiv {
namespace TranslationLanguage {

// The language ids of the setting "Translator". The settings file may hold any
// other number, which the program runs with untranslated, so the enumeration
// has a fixed underlying type: every unsigned value is a valid Language.
enum Language : unsigned int {
    English = 0,
    Chinese = 1,
    Russian = 8,
    // Known to start-up only for their application fonts ("Batang", "Tahoma").
    Korean = 9,
    Thai = 10
};

} // namespace TranslationLanguage
} // namespace kiv

#endif // KIV_TRANSLATIONLANGUAGE_H

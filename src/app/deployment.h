// Texts that belong to a deployment of the course rather than to the course:
// a deployer changes them here, in one place.
#pragma once

namespace deployment {
extern const char* const author;
extern const char* const coAuthor;
extern const char* const synthesisAuthor;
extern const char* const synthesisCoAuthor;
extern const char* const translatorCredit;
extern const char* const contactNames;
extern const char* const contactSchool;
extern const char* const contactAddress;
}  // namespace deployment

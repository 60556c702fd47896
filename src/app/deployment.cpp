/*
 * Defines the credit and contact strings that the title and opening screens print; the header's
 * extern declarations give these constants the external linkage that sharing needs.
 */
#include "app/deployment.h"

namespace deployment {
const char* const author = "Course author";
const char* const coAuthor = "Co-author";
const char* const synthesisAuthor = "Synthesis author";
const char* const synthesisCoAuthor = "Co-author";
const char* const translatorCredit = "English version by the course team";
const char* const contactNames = "Course author and Co-author";
const char* const contactSchool = "Solva-Norda training school";
const char* const contactAddress = "Postal address of the school";
}  // namespace deployment

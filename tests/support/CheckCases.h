/*
 * Shared tables of expected outcomes for the codice fiscale, partita IVA, credit card and IBAN
 * checks, where each row pairs a case name with the text to check and the answers the check should
 * give. Every table is an inline constexpr array of plain structs holding string literals, so any
 * test or fuzz source can include it with no start-up code.
 */
#pragma once

// Cases of the four number checks, from real numbers: test numbers published by the card
// networks, the banks' example IBANs, codici fiscali with omocodia letters, partite IVA of known
// offices, each with altered copies. The unit tests read them as their tables and the fuzz
// targets start from them. Texts are UTF-8.
namespace checkcases {

// One codice fiscale case; the valid rows are sixteen characters long, and the rows of 15 and 17
// characters expect rejection for length alone.
struct CodiceFiscale {
    const char *name;
    const char *code;
    bool valid;
};

// Valid rows hold only upper-case letters and digits, with omocodia letters standing in for
// digits. The invalid rows alter one character, use lower case, or put a blank, dash, sign or
// accented letter where a letter or digit belongs.
inline constexpr CodiceFiscale kCodiciFiscali[] = {
    {"man", "RSSMRA85T10A562S", true},
    {"man, check letter altered", "RSSMRA85T10A562T", false},
    {"woman", "VRDLGU80A41H501U", true},
    {"woman, day altered", "VRDLGU80A42H501U", false},
    {"born in Milan", "BNCGVN70A01F205K", true},
    {"born in Milan, two digits swapped", "MRTMTT91D08F250J", false},
    {"born in Milan 2", "MRTMTT91D08F205J", true},
    {"omocodia, last digit", "RSSMRA85T10A56NH", true},
    {"omocodia, two digits", "RSSMRA85T10A5RNS", true},
    {"omocodia, every digit", "RSSMRAURTMLARSNL", true},
    {"omocodia, check letter altered", "RSSMRAURTMLARSNM", false},
    {"sign between 9 and A", "RSSMRA85T10A56@N", false},
    {"colon between 9 and A", "RSSMRA85T10A5:2S", false},
    {"lower case", "rssmra85t10a562s", false},
    {"blank inside", "RSSMRA85 10A562S", false},
    {"dash inside", "RSSMRA85-10A562S", false},
    {"accented letter", "RSSMR\u00c085T10A562S", false},
    {"15 characters", "RSSMRA85T10A562", false},
    {"17 characters", "RSSMRA85T10A562SX", false},
    {"empty", "", false},
};

// One partita IVA case. The office is checked apart from validity, so an invalid number can still
// expect an office, as the ten-digit row does.
struct PartitaIva {
    const char *name;
    const char *number;
    bool valid;
    const char *office; // "" for none
};

// Full-width and Arabic-Indic digits expect rejection and no office. Numbers whose office digits
// name no office, the all-zeros row among them, still expect valid to be true.
inline constexpr PartitaIva kPartiteIva[] = {
    {"Milano 1", "00743110157", true, "Milano 1"},
    {"Milano 1, check digit altered", "00743110158", false, "Milano 1"},
    {"Torino", "01234560017", true, "Torino"},
    {"Monza", "01234560967", true, "Monza (Milano 2)"},
    {"Bologna 2 as 120", "01234561205", true, "Bologna 2"},
    {"Napoli 2 as 121", "01234561213", true, "Napoli 2"},
    {"office 103 is none", "01234561031", true, ""},
    {"office 890 is none", "12345678903", true, ""},
    {"all zeros", "00000000000", true, ""},
    {"a letter among eleven", "0074311015A", false, "Milano 1"},
    {"full-width digit", "0074311\uff10157", false, ""},
    {"Arabic-Indic digits", "\u0660\u0660\u0667\u0664\u0663\u0661\u0661\u0660\u0661\u0665\u0667",
     false, ""},
    {"ten digits", "0074311015", false, "Milano 1"},
    {"thirteen digits", "0074311015700", false, "Milano 1"},
    {"empty", "", false, ""},
};

// One card case. The result is the value CheckCreditCard is expected to return, and the family is
// the expected family name; the two are compared separately.
struct Card {
    const char *name;
    const char *number;
    int result;         // CheckCreditCard
    const char *family; // "" for none
};

// The 2-series MasterCard rows expect result 0 with family MasterCard, so result and family follow
// different rules. The last rows expect only the first twenty characters to be read, so twenty
// euro signs leave no digits in reach.
inline constexpr Card kCards[] = {
    {"Visa", "4111111111111111", 2, "Visa"},
    {"Visa in groups", "4111 1111 1111 1111", 2, "Visa"},
    {"Visa 2", "4012888888881881", 2, "Visa"},
    {"Visa, last digit altered", "4111111111111112", 0, ""},
    {"MasterCard", "5555555555554444", 3, "MasterCard"},
    {"MasterCard 2", "5105105105105100", 3, "MasterCard"},
    {"MasterCard 2-series, first", "2221000000000009", 0, "MasterCard"},
    {"MasterCard 2-series", "2223003122003222", 0, "MasterCard"},
    {"MasterCard 2-series, last", "2720990000000007", 0, "MasterCard"},
    {"2-series, just below", "2220999999999991", 0, ""},
    {"2-series, just above", "2721000000000004", 0, ""},
    {"Discover", "6011111111111117", 4, "Discover"},
    {"American Express", "378282246310005", 1, "American Express"},
    {"American Express 2", "371449635398431", 1, "American Express"},
    {"American Express 34", "3400000000000000", 1, "American Express"},
    {"Diners 30", "30569309025904", 1, "Diner's Club / Carte Blanche"},
    {"Diners 38", "38520000023237", 1, "Diner's Club / Carte Blanche"},
    {"Diners 36", "3600000000000008", 1, "Diner's Club / Carte Blanche"},
    {"JCB", "3530111333300000", 1, "JCB"},
    {"JCB 31", "3100000000000003", 1, "JCB"},
    {"JCB 33", "3300000000000001", 1, "JCB"},
    {"JCB after blanks", "  3530111333300000", 1, "JCB"},
    {"32 has no family", "3200000000000002", 1, ""},
    {"39 has no family", "3900000000000005", 1, ""},
    {"family by typed text", "3-530111333300000", 1, ""},
    {"single zero", "0", -2, ""},
    {"begins with 1", "1000000000000008", -1, ""},
    {"begins with 7", "7000000000000005", 5, ""},
    {"begins with 8", "8000000000000003", 6, ""},
    {"begins with 9", "9000000000000001", 7, ""},
    {"empty", "", 0, ""},
    {"letters only", "abcd", 0, ""},
    {"digits after the 20th character", "4111111111111111    9999", 2, "Visa"},
    {"a 21st character", "4111111111111111xxxx5", 2, "Visa"},
    {"twenty signs first",
     "\u20ac\u20ac\u20ac\u20ac\u20ac\u20ac\u20ac\u20ac\u20ac\u20ac"
     "\u20ac\u20ac\u20ac\u20ac\u20ac\u20ac\u20ac\u20ac\u20ac\u20ac"
     "4111111111111111",
     0, ""},
    {"characters outside the code page count once",
     "\U0001F600\U0001F600\U0001F600\U0001F6004111111111111111", 2, "Visa"},
};

// One IBAN case: mod97 is the remainder IbanMod97 should give, and valid is what CheckIban should
// answer. A remainder of 1 is the pass value of the IBAN standard.
struct Iban {
    const char *name;
    const char *text;
    int mod97;  // IbanMod97
    bool valid; // CheckIban
};

// Rows holding a blank, sign or accented letter, and the empty row, expect remainder 0, yet the
// grouped row still expects valid. The rows holding the word IBAN, inside the account or in front,
// expect a pass.
inline constexpr Iban kIbans[] = {
    {"Italian example", "IT60X0542811101000000123456", 1, true},
    {"Italian example typed in lower case", "it60x0542811101000000123456", 1, true},
    {"Italian example, last digit altered", "IT60X0542811101000000123457", 28, false},
    {"Italian example, two digits swapped", "IT60X0542811101000000123465", 50, false},
    {"French", "FR1420041010050500013M02606", 1, true},
    {"French, last digit altered", "FR1420041010050500013M02607", 28, false},
    {"San Marino", "SM86U0322509800000000270100", 1, true},
    {"account holding IBAN", "FR733000600001IBAN567890189", 1, true},
    {"account holding IBAN, Italian", "IT04X0542811101000000IBAN56", 1, true},
    {"leading IBAN", "IBANIT60X0542811101000000123456", 1, true},
    {"wrong check digits", "IT02A0301503200000003517230", 64, false},
    {"in groups", "IT60 X054 2811 1010 0000 0123 456", 0, true},
    {"minus sign", "IT60X0542811101000000-23456", 0, false},
    {"plus sign", "IT60X0542811101000000+23456", 0, false},
    {"dollar", "IT60X0542811101000000$23456", 0, false},
    {"accented letter", "IT60X054281110100000012345\u00e9", 0, false},
    {"British, 22 characters", "GB82WEST12345698765432", 1, true},
    {"empty", "", 0, false},
};

} // namespace checkcases

// tabulka: tabulates the sine and the natural logarithm of the angles 0, k, 2k ... 360
// degrees into a semicolon-separated file with decimal commas, then copies that file
// to kopie.txt, showing it on the console both times.
//
// Only the C library is used, so the program loads no C++ runtime; on Windows also the
// system calls that read a name in its code page.

#include <cctype>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cwchar>
#endif

namespace {

#ifdef _WIN32
const char* const nulove = "NUL";
#else
const char* const nulove = "/dev/null";
#endif

// Writes a message for a failure that is not a file operation and ends the run with stav.
[[noreturn]] void konec(const char* zprava, int stav)
{
    std::fputs(zprava, stdout);
    std::exit(stav);
}

// Reports that file jmeno cannot be opened or closed (co) and ends the run with -1.
// The message has no line end.
[[noreturn]] void nelze(const char* jmeno, const char* co)
{
    std::printf("Soubor %s nelze %s", jmeno, co);
    std::exit(-1);
}

// Closes f and tells whether everything done with it succeeded: a buffered write or a
// read that failed earlier counts as much as a failed close.
bool zavri(std::FILE* f)
{
    const bool ok = std::ferror(f) == 0;
    return std::fclose(f) == 0 && ok;
}

// A closed standard descriptor would be handed to the first file opened, and console
// text would land in that file. The null device takes the place of each one closed.
void doplnProudy()
{
    for (;;) {
        std::FILE* f = std::fopen(nulove, "r+");
        if (f == nullptr)
            return;
        if (fileno(f) > 2) {
            std::fclose(f);
            return;
        }
        // f now stands in for a standard stream and stays open for the whole run.
    }
}

// Asks for the step until a word of an optional sign and decimal digits with a value
// from 1 to INT_MAX is read; the rest of a refused word's line is dropped. What follows
// a valid step stays unread. Ends the run with status 1 when the input ends first.
int krok()
{
    for (;;) {
        std::fputs("Zadej krok od 2 do 100:\n", stdout);
        std::fflush(stdout);
        int c;
        do
            c = std::getchar();
        while (c != EOF && std::isspace(c));
        if (c == EOF)
            konec("Nebyl zadan krok.\n", 1);

        bool platny = c != '-';
        if (c == '+' || c == '-')
            c = std::getchar();
        int k = 0;
        for (; c != EOF && !std::isspace(c); c = std::getchar()) {
            const int d = c - '0';
            if (!std::isdigit(c) || k > (INT_MAX - d) / 10)
                platny = false;
            else if (platny)
                k = k * 10 + d;
        }
        if (platny && k > 0) {
            if (c != EOF)
                std::ungetc(c, stdin);
            return k;
        }
        std::fputs("Krok musi byt cele cislo vetsi nez 0.\n", stdout);
        while (c != '\n' && c != EOF)
            c = std::getchar();
    }
}

#ifdef _WIN32
// The code page that a name arrives in: a console hands over what the user types in its
// own (852 on a Czech Windows), a pipe or a file the bytes that the Windows code page
// (1250 there, 65001 under the UTF-8 setting, 932 on a Japanese Windows) reads.
UINT stranka()
{
    DWORD konzole = 0;
    return GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &konzole) != 0 ? GetConsoleCP() : GetACP();
}

// Whether Windows takes a file of this name for a device: CON, PRN, AUX, NUL, COM1 to COM9,
// LPT1 to LPT9, and COM and LPT with a superscript 1, 2 or 3, in any case, as the last part
// of the path, after its folders or its drive, up to its first dot or colon. Windows 10
// does so even with an extension, so NUL.csv would swallow the table and report success.
// A name has a character before its extension, so a drive is the first two; a word has
// no blanks, so none can trail the part.
bool zarizeni(const wchar_t* jmeno)
{
    const wchar_t* zaklad = jmeno[1] == L':' ? jmeno + 2 : jmeno;
    for (const wchar_t* p = zaklad; *p != L'\0'; ++p)
        if (*p == L'/' || *p == L'\\')
            zaklad = p + 1;
    const std::size_t n = std::wcscspn(zaklad, L".:");
    const wchar_t* const trojice[] = {L"CON", L"PRN", L"AUX", L"NUL"};
    if (n == 3)
        for (const wchar_t* nazev : trojice)
            if (_wcsnicmp(zaklad, nazev, 3) == 0)
                return true;
    const wchar_t cislo = zaklad[3];
    return n == 4 && (_wcsnicmp(zaklad, L"COM", 3) == 0 || _wcsnicmp(zaklad, L"LPT", 3) == 0) &&
           ((cislo >= L'1' && cislo <= L'9') || cislo == L'\u00B9' || cislo == L'\u00B2' ||
            cislo == L'\u00B3');
}

// Opens the file jmeno, never a device, in the text mode rezim ("r" or "w"). The name is
// read as characters in the code page that it arrived in, so that the file gets the very
// characters that were typed and announced; bytes that are no characters there open
// nothing.
std::FILE* otevri(const char* jmeno, const char* rezim)
{
    wchar_t siroke[34];
    const int delka = static_cast<int>(sizeof siroke / sizeof siroke[0]);
    if (MultiByteToWideChar(stranka(), MB_ERR_INVALID_CHARS, jmeno, -1, siroke, delka) == 0 ||
        zarizeni(siroke))
        return nullptr;
    return _wfopen(siroke, rezim[0] == 'w' ? L"w" : L"r");
}
#else
// Opens the file jmeno in the text mode rezim ("r" or "w").
std::FILE* otevri(const char* jmeno, const char* rezim)
{
    return std::fopen(jmeno, rezim);
}
#endif

// A name cut after 29 bytes may end inside a character of its encoding: the part of the
// character that the cut leaves is dropped, so the name keeps whole characters. Only a
// full name that ends in a byte above ASCII looks at the next byte of the word, which is
// then typed already, so no read waits for more than the word; the rest of the word is
// never read. Bytes that are no character in themselves are no cut character and stay as
// they are.
void utni(char* nazev)
{
    const auto bajt = [nazev](std::size_t i) { return static_cast<unsigned char>(nazev[i]); };
    const std::size_t n = std::strlen(nazev);
    if (n != 29 || bajt(n - 1) < 0x80U)
        return;
    const int dalsi = std::getchar();
    if (dalsi == EOF)
        return;
#ifdef _WIN32
    // In a code page of one or two bytes a character, such as 932 (Japanese), the bytes are
    // read from the first: a cut after a first byte of two splits a character when the next
    // byte completes it, so that the two make one wide character. In a code page of one
    // byte a character, such as 1250, two bytes are always two.
    const UINT kod = stranka();
    if (kod != CP_UTF8) {
        std::size_t i = 0;
        while (i + 1 < n)
            i += IsDBCSLeadByteEx(kod, bajt(i)) != 0 ? 2U : 1U;
        const char dvojice[] = {nazev[n - 1], static_cast<char>(dalsi)};
        if (i + 1 == n && MultiByteToWideChar(kod, MB_ERR_INVALID_CHARS, dvojice, 2, nullptr, 0) == 1)
            nazev[n - 1] = '\0';
        return;
    }
#endif
    // The first bytes of a character of UTF-8, by Unicode's table of well-formed sequences:
    // the range of the first byte, the length of the character and the range of its second
    // byte; every later byte is one from 0x80 to 0xBF. A cut that splits a character has
    // left its first byte and at most two that continue it, and the next byte continues it.
    struct Zacatek {
        unsigned od, po;
        std::size_t delka;
        unsigned druhyOd, druhyPo;
    };
    const Zacatek zacatky[] = {{0xC2, 0xDF, 2, 0x80, 0xBF}, {0xE0, 0xE0, 3, 0xA0, 0xBF},
                               {0xE1, 0xEC, 3, 0x80, 0xBF}, {0xED, 0xED, 3, 0x80, 0x9F},
                               {0xEE, 0xEF, 3, 0x80, 0xBF}, {0xF0, 0xF0, 4, 0x90, 0xBF},
                               {0xF1, 0xF3, 4, 0x80, 0xBF}, {0xF4, 0xF4, 4, 0x80, 0x8F}};
    const auto pokracovaci = [](unsigned c) { return c >= 0x80U && c <= 0xBFU; };
    std::size_t t = 0;
    while (t < 2 && pokracovaci(bajt(n - 1 - t)))
        ++t;
    const unsigned prvni = bajt(n - 1 - t);
    const unsigned druhy = t == 0 ? static_cast<unsigned>(dalsi) : bajt(n - t);
    for (const Zacatek& z : zacatky)
        if (prvni >= z.od && prvni <= z.po && t + 1 < z.delka && druhy >= z.druhyOd && druhy <= z.druhyPo &&
            pokracovaci(static_cast<unsigned>(dalsi)))
            nazev[n - 1 - t] = '\0';
}

// Makes a matrix of r rows by s doubles, one allocation per row; cells are not cleared.
double** vyroba2Dpole(int r, int s)
{
    auto** pX = static_cast<double**>(std::malloc(sizeof(double*) * static_cast<std::size_t>(r)));
    if (pX == nullptr)
        konec("Nedostatek pameti.\n", EXIT_FAILURE);
    for (int q = 0; q < r; ++q) {
        pX[q] = static_cast<double*>(std::malloc(sizeof(double) * static_cast<std::size_t>(s)));
        if (pX[q] == nullptr)
            konec("Nedostatek pameti.\n", EXIT_FAILURE);
    }
    return pX;
}

// Releases a matrix made by vyroba2Dpole with r rows.
void uvolni(double** pX, int r)
{
    for (int q = 0; q < r; ++q)
        std::free(pX[q]);
    std::free(pX);
}

// Asks for the file name, fills pX for the angles 0, k ... 360, writes the table file
// with decimal commas and copies it to kopie.txt. The loop follows the angle; with
// k > 0 that fills exactly the r rows of s = 3 columns that main made, and the row
// count bounds it all the same.
void soubor(double** pX, int k, int r, int /*s*/)
{
    const double pi = 3.141592653589793;
    const char* const kopie = "kopie.txt";
    // Buffers that hold the longest table (361 records) whole, so that each file is
    // read or written in one call.
    char zapis[1 << 14];
    char cteni[1 << 14];

    std::fputs("Zadej jmeno souboru bez pripony: ", stdout);
    std::fflush(stdout);
    char nazev[30];
    if (std::scanf("%29s", nazev) != 1)
        konec("\nNebylo zadano jmeno souboru.\n", 1);
    utni(nazev);
    char vystup[34];
    std::snprintf(vystup, sizeof vystup, "%s.csv", nazev);
    std::printf("\nBude se ukladat do %s\n", vystup);

    std::FILE* fw = otevri(vystup, "w");
    if (fw == nullptr)
        nelze(vystup, "otevrit");
    std::setvbuf(fw, zapis, _IOFBF, sizeof zapis);
    for (int i = 0, q = 0; i <= 360 && q < r; i += k, ++q) {
        double* radek = pX[q];
        char radka[50];
        radek[0] = i;
        radek[1] = std::sin(radek[0] * pi / 180);
        if (i == 0) {
            // The logarithm of 0 is undefined: the field holds a dash.
            std::snprintf(radka, sizeof radka, "%5.0f;%10.4f;%10c;\n", radek[0], radek[1], '-');
        } else {
            radek[2] = std::log(radek[0]);
            std::snprintf(radka, sizeof radka, "%5.0f;%10.4f;%10.4f;\n", radek[0], radek[1], radek[2]);
        }
        std::fputs(radka, stdout);
        for (int j = 0; radka[j] != '\0'; ++j)
            if (radka[j] == '.')
                radka[j] = ',';
        std::fputs(radka, fw);
    }
    if (!zavri(fw))
        nelze(vystup, "uzavrit");

    std::FILE* fr = otevri(vystup, "r");
    if (fr == nullptr)
        nelze(vystup, "otevrit");
    std::setvbuf(fr, cteni, _IOFBF, sizeof cteni);
    fw = otevri(kopie, "w");
    if (fw == nullptr)
        nelze(kopie, "otevrit");
    std::setvbuf(fw, zapis, _IOFBF, sizeof zapis);
    for (int c; (c = std::getc(fr)) != EOF;) {
        std::putchar(c);
        std::putc(c, fw);
    }
    if (!zavri(fr))
        nelze(vystup, "uzavrit");
    if (!zavri(fw))
        nelze(kopie, "uzavrit");
}

} // namespace

int main()
{
    doplnProudy();
#ifdef SIGPIPE
    // A console whose reader has gone fails its writes like a full one and so leaves the
    // files whole, instead of ending the run half way through them.
    std::signal(SIGPIPE, SIG_IGN);
#endif
    const int k = krok();
    const int r = 360 / k + 1;
    const int s = 3;
    double** pA = vyroba2Dpole(r, s);
    soubor(pA, k, r, s);
    uvolni(pA, r);
    return 0;
}

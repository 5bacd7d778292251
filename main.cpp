// tabulka: tabulates the sine and the natural logarithm of the angles 0, k, 2k ... 360
// degrees into a semicolon-separated file with decimal commas, then copies that file
// to kopie.txt, showing it on the console both times.
//
// Only the C library is used, so the program loads no C++ runtime; on Windows also the
// system calls that read a console's code page.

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
// Whether Windows takes a file of this name for a device: CON, PRN, AUX, NUL, COM1 to COM9
// or LPT1 to LPT9, in any case, as the last part of the path up to its first dot or colon
// and without trailing blanks. Windows 10 does so even with an extension, so NUL.csv
// would swallow the table and report success.
bool zarizeni(const char* jmeno)
{
    const char* zaklad = jmeno;
    for (const char* p = jmeno; *p != '\0'; ++p)
        if (*p == '/' || *p == '\\')
            zaklad = p + 1;
    std::size_t n = std::strcspn(zaklad, ".:");
    while (n > 0 && zaklad[n - 1] == ' ')
        --n;
    const char* const trojice[] = {"CON", "PRN", "AUX", "NUL"};
    if (n == 3)
        for (const char* nazev : trojice)
            if (_strnicmp(zaklad, nazev, 3) == 0)
                return true;
    return n == 4 && (_strnicmp(zaklad, "COM", 3) == 0 || _strnicmp(zaklad, "LPT", 3) == 0) &&
           zaklad[3] >= '1' && zaklad[3] <= '9';
}

// Opens the file jmeno, never a device, in the text mode rezim ("r" or "w"). A console
// hands over what the user types in its own code page (852 on a Czech Windows), while
// fopen reads a name in the Windows code page (1250): a name typed at a console is read in
// the console's code page, so that the file gets the very characters that were typed and
// announced. Input from a pipe or a file is taken byte for byte, as fopen takes it.
std::FILE* otevri(const char* jmeno, const char* rezim)
{
    if (zarizeni(jmeno))
        return nullptr;
    DWORD konzole = 0;
    if (GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &konzole) == 0)
        return std::fopen(jmeno, rezim);
    wchar_t siroke[34];
    const int delka = static_cast<int>(sizeof siroke / sizeof siroke[0]);
    if (MultiByteToWideChar(GetConsoleCP(), MB_ERR_INVALID_CHARS, jmeno, -1, siroke, delka) == 0)
        return nullptr;
    return _wfopen(siroke, rezim[0] == 'w' ? L"w" : L"r");
}

// Names here are in a code page of one byte a character: no cut splits a character.
void utni(char* /*nazev*/) {}
#else
// Opens the file jmeno in the text mode rezim ("r" or "w").
std::FILE* otevri(const char* jmeno, const char* rezim)
{
    return std::fopen(jmeno, rezim);
}

// A name cut after 29 bytes may end inside a character of UTF-8, the encoding of names
// here: the part of a character that the cut leaves is dropped, so the name stays valid.
// The rest of the character stays unread with the rest of the word. Only a full name that
// ends in a byte above ASCII looks at the next byte, which is then typed already, so no
// read waits for more than the word.
void utni(char* nazev)
{
    const std::size_t n = std::strlen(nazev);
    if (n < 29 || (static_cast<unsigned char>(nazev[n - 1]) & 0x80U) == 0)
        return;
    const int dalsi = std::getchar();
    if (dalsi == EOF)
        return;
    std::ungetc(dalsi, stdin);
    const auto pokracovaci = [](unsigned c) { return (c & 0xC0U) == 0x80U; };
    if (!pokracovaci(static_cast<unsigned>(dalsi)))
        return;
    // The first byte of the cut character, after at most three that continue it, tells
    // how many bytes the whole character has.
    std::size_t t = 0;
    while (t < 3 && pokracovaci(static_cast<unsigned char>(nazev[n - 1 - t])))
        ++t;
    const unsigned prvni = static_cast<unsigned char>(nazev[n - 1 - t]);
    const std::size_t delka = prvni >= 0xF0U ? 4 : prvni >= 0xE0U ? 3 : 2;
    if (prvni >= 0xC0U && t + 1 < delka)
        nazev[n - 1 - t] = '\0';
}
#endif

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

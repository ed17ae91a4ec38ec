// SimpleIni's member definitions for builds without a prebuilt library (Windows): the one
// instantiation the program uses, compiled once.
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

template class CSimpleIniTempl<char, SI_GenericNoCase<char>, SI_ConvertA<char>>;

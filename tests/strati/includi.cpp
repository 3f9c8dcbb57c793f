//===- includi.cpp - One header included, to see whether a layer reaches it -===//
//
// Built by the layers' test with INTESTAZIONE naming the header, against the include
// roots of one layer: it builds when that layer may include the header, and fails
// to find it otherwise.
//
//===----------------------------------------------------------------------===//

#include INTESTAZIONE

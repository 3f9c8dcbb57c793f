//===- flussistandard.h - Standard input and output as stream buffers ------===//
//
// The programs' two streams, through the host seam rather than the C++ library's
// files, so that a failure is reported with the reason of the call that failed and
// a non-blocking descriptor is waited on.
//
// `IngressoStandard` is standard input for `LettoreInteri`: what the host says is
// ready is handed over whole (`in_avail`, then `sgetn` reads it straight into the
// caller's memory); otherwise one read waits for something, which at a terminal is
// one line. A read that fails throws `LetturaFallita` with that read's reason.
//
// `UscitaStandard` is standard output in pieces of up to 128 KiB, each handed to the
// host whole, and while it lives it is std::cout's buffer. The first write that
// fails is kept with its reason, and from then on nothing more is written. What has
// been given but not yet written can be dropped, for a part of the output whose
// making failed after it began: so a part is written whole or not at all as long as
// it fails, if it does, within its first 128 KiB; every part takes its memory before
// it writes, so none fails later than that.
//
//===----------------------------------------------------------------------===//
#ifndef ALBERO_FLUSSISTANDARD_H
#define ALBERO_FLUSSISTANDARD_H

#include <array>
#include <cstddef>
#include <memory>
#include <streambuf>
#include <system_error>

namespace comune {
class IngressoStandard final : public std::streambuf {
public:
  // std::bad_alloc when there is no memory for its buffer.
  IngressoStandard();
  IngressoStandard(const IngressoStandard&) = delete;
  IngressoStandard& operator=(const IngressoStandard&) = delete;
  ~IngressoStandard() override = default;

protected:
  std::streamsize showmanyc() override;
  int_type underflow() override;
  std::streamsize xsgetn(char* dove, std::streamsize quanti) override;

private:
  // Enough for a line typed at a terminal; larger reads go straight to the caller.
  static constexpr std::size_t capienza = std::size_t{64} << 10U;
  std::unique_ptr<std::array<char, capienza>> spazio;
};

class UscitaStandard final : public std::streambuf {
public:
  // Becomes std::cout's buffer; std::bad_alloc when there is no memory for it.
  UscitaStandard();
  UscitaStandard(const UscitaStandard&) = delete;
  UscitaStandard& operator=(const UscitaStandard&) = delete;
  // Gives std::cout its buffer back; what is not yet written is dropped.
  ~UscitaStandard() override;

  // The reason of the first write that failed, taken at that call; empty while none
  // has.
  std::error_code guasto() const { return errore; }
  // Drops what has been given and not yet written.
  void scarta() { setp(pbase(), epptr()); }

protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* testo, std::streamsize quanti) override;
  int sync() override;

private:
  // Small beside a tree's cells, whose memory is the programs' peak.
  static constexpr std::size_t capienza = std::size_t{128} << 10U;

  // Writes what is held; false once a write has failed.
  bool svuota();
  bool scrivi(const char* testo, std::size_t quanti);

  std::unique_ptr<std::array<char, capienza>> spazio;
  std::streambuf* precedente = nullptr;
  std::error_code errore;
};

} // namespace comune

#endif // ALBERO_FLUSSISTANDARD_H

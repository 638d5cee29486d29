#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QSaveFile>
#include <QString>

#include <functional>
#include <memory>

namespace cardo {

// Writes a text file line by line, each line built whole or field by field and ended with CR LF.
// Lines go in the ANSI code page (Windows-1252), or in the OEM code page (CP850) when oemConvert()
// is set; a line that CP850 cannot hold is written in Windows-1252, and one that neither can hold
// is refused with an error, so no character is ever lost.
//
// The file is replaced as a whole when it is closed: until then the old file stays as it was, and
// a failed write, a failed close or a writer destroyed while an exception unwinds the stack keeps
// it.
class AsciiOut
{
public:
    // Asks whether to overwrite a file that exists (the client shows a confirmation with help
    // context 0 and "yes" as the default button); true to overwrite.
    using ConfirmaSobreescribir = std::function<bool(const QString &caption, const QString &texto)>;
    // Shows a file that could not be created: the caption, the text and the failure's message.
    using AvisaError =
        std::function<void(const QString &caption, const QString &texto, const QString &error)>;

    AsciiOut();
    // Closes the file as cierra() does; a failure is only logged, since a destructor cannot raise.
    virtual ~AsciiOut();
    AsciiOut(const AsciiOut &) = delete;
    AsciiOut &operator=(const AsciiOut &) = delete;

    const QString &name() const { return m_name; }
    // The lines written to the file open (or last open).
    int renglones() const { return m_renglones; }
    bool oemConvert() const { return m_oemConvert; }
    void setOemConvert(bool value) { m_oemConvert = value; }
    // Put between two fields of a line; "," by default.
    const QString &separador() const { return m_separador; }
    void setSeparador(const QString &value) { m_separador = value; }
    // Put before and after a quoted field; the double quote by default.
    const QString &delimitador() const { return m_delimitador; }
    void setDelimitador(const QString &value) { m_delimitador = value; }
    bool abierto() const { return m_file != nullptr; }

    // Without a confirmation an existing file is never overwritten unless abre() is told it may;
    // without an error handler a failure of abre() is only its result.
    void setConfirmaSobreescribir(ConfirmaSobreescribir confirma) { m_confirma = std::move(confirma); }
    void setAvisaError(AvisaError aviso) { m_avisaError = std::move(aviso); }

    // Starts writing the file; true when it was created. An existing file is replaced only with
    // canOverwrite or when the confirmation answers yes; a refusal gives false without a message,
    // any other failure is shown through the error handler and gives false.
    bool abre(const QString &fileName, bool canOverwrite);
    // Puts the written lines in place of the old file. Raises, keeping the old file, when that
    // fails. Nothing when no file is open.
    void cierra();

    // Writes one whole line and counts it. Lines reach the file in blocks of some kilobytes, the
    // last one when the file is closed. Raises when no file is open, when a block cannot be
    // written (the file is then abandoned and the old one kept) or when no code page of the
    // writer holds one of the line's characters (nothing is written and the file stays open).
    void agregaRenglon(const QString &renglon);
    // Writes one whole line given as the bytes it has in the file (in the code page the writer
    // would choose for it, without its line end) and counts it; raises as agregaRenglon does.
    void agregaRenglonBytes(QByteArrayView bytes);
    void renglonBegin();
    // Adds a field to the line being built, after the separator unless it is the line's first.
    void addCampo(const QString &texto);
    // Adds the text between delimiters as a field; a delimiter inside the text is doubled.
    void agregaCampoString(const QString &texto);
    // Adds the text left-aligned in ancho characters as a field: blanks on the right, or its first
    // ancho characters when longer.
    void agregaFijoString(const QString &texto, int ancho);
    void renglonEnd();
    // The line being built, for writers that place its fields themselves (after renglonBegin and
    // before renglonEnd); a field added here must go through marcaCampo.
    QString &renglon() { return m_renglon; }
    // Puts the separator before a field about to be appended to renglon(), unless it is the first.
    void marcaCampo();

    // For writers that encode a line's bytes themselves, already in the file's code page: room
    // for at most maximo bytes where the next line goes. Raises when no file is open. Nothing of
    // the line counts until terminaRenglon; another reservation or line drops it.
    char *reservaRenglon(qsizetype maximo);
    // Ends the reserved line with its bytes up to fin (within the room given), adds CR LF and
    // counts it; a full block then goes to the file, as after agregaRenglon.
    void terminaRenglon(const char *fin);

    // The text between delimiters, each delimiter inside it doubled.
    QString campoDelimitado(const QString &texto) const;

protected:
    // Raises the error of a write to a writer with no file open.
    void exigeAbierto() const;

private:
    // Appends the line's bytes to m_bytes, the lines not yet written; raises, leaving m_bytes as
    // it was, when no code page of the writer holds it.
    void bytesDeRenglon(const QString &renglon);
    [[noreturn]] void abandonaArchivo(const QString &error);
    // Ends a line whose bytes are in m_bytes: CR LF, the count, and the block to the file when full.
    void cierraRenglon();
    // Writes the whole lines gathered to the file; abandons it when that fails.
    void escribeBloque();

    std::unique_ptr<QSaveFile> m_file;
    QString m_name;
    QString m_renglon;
    QByteArray m_bytes;
    // The end of the whole lines in m_bytes: a line reserved and not ended lies past it.
    qsizetype m_finLineas = 0;
    QString m_separador = QStringLiteral(",");
    QString m_delimitador = QStringLiteral("\"");
    ConfirmaSobreescribir m_confirma;
    AvisaError m_avisaError;
    int m_renglones = 0;
    int m_uncaughtAlAbrir = 0;
    bool m_oemConvert = false;
    bool m_campoEnRenglon = false;
};

} // namespace cardo

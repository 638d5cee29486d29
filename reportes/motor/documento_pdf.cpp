/*
 * Rewrites a PDF held in memory with viewer, transition, compression and encryption settings, and
 * reads a PDF back to report what it holds, both through qpdf. ajustaPdf parses the input, edits
 * the document catalog and the pages as objects, and then sets up a writer that produces a new
 * byte array. leePdf opens the bytes with an optional password and copies what it finds into a
 * LecturaPdf. The two report failure differently: qpdf's exceptions leave ajustaPdf, while leePdf
 * turns them into its error text.
 */
#include "reportes/motor/documento_pdf.h"

#include <qpdf/Pl_Flate.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <stdexcept>
#include <string>

namespace cardo {

namespace {

// The transition dictionary of an effect of the export options' list.
QPDFObjectHandle documentoPdfTransicion(int efecto, int segundos)
{
    // A null pointer or a direction of -1 marks an entry the effect does not take; its key is then
    // left out of the dictionary.
    struct Efecto
    {
        const char *estilo;
        const char *dimension;  // /Dm
        const char *movimiento; // /M
        int direccion;          // /Di, -1 none
    };
    // The position in this table is the effect number less one, so moving a row changes the
    // meaning of the numbers that callers pass.
    static const Efecto efectos[] = {
        {"/Split", "/H", "/I", -1},          {"/Split", "/H", "/O", -1},
        {"/Split", "/V", "/I", -1},          {"/Split", "/V", "/O", -1},
        {"/Blinds", "/H", nullptr, -1},      {"/Blinds", "/V", nullptr, -1},
        {"/Box", nullptr, "/I", -1},         {"/Box", nullptr, "/O", -1},
        {"/Wipe", nullptr, nullptr, 0},      {"/Wipe", nullptr, nullptr, 90},
        {"/Wipe", nullptr, nullptr, 180},    {"/Wipe", nullptr, nullptr, 270},
        {"/Dissolve", nullptr, nullptr, -1}, {"/Glitter", nullptr, nullptr, 0},
        {"/Glitter", nullptr, nullptr, 270}, {"/Glitter", nullptr, nullptr, 315},
    };
    // efecto must be 1 to 16, which ajustaPdf checks before the call: 10 takes efectos[9], a /Wipe
    // with /Di 90.
    const Efecto &e = efectos[efecto - 1];
    QPDFObjectHandle t = QPDFObjectHandle::newDictionary();
    t.replaceKey("/Type", QPDFObjectHandle::newName("/Trans"));
    t.replaceKey("/S", QPDFObjectHandle::newName(e.estilo));
    if (e.dimension)
        t.replaceKey("/Dm", QPDFObjectHandle::newName(e.dimension));
    if (e.movimiento)
        t.replaceKey("/M", QPDFObjectHandle::newName(e.movimiento));
    // 0 is a real direction here, so only a negative value leaves the key out.
    if (e.direccion >= 0)
        t.replaceKey("/Di", QPDFObjectHandle::newInteger(e.direccion));
    if (segundos > 0)
        t.replaceKey("/D", QPDFObjectHandle::newInteger(segundos));
    return t;
}

} // namespace

QByteArray ajustaPdf(const QByteArray &entrada, const AjustesPdf &o)
{
    QPDF pdf;
    pdf.setSuppressWarnings(true);
    // qpdf reads from this buffer on demand and does not copy it, so entrada has to stay alive and
    // unchanged until the writer is done.
    pdf.processMemoryFile("reporte.pdf", entrada.constData(), std::size_t(entrada.size()));
    QPDFObjectHandle raiz = pdf.getRoot();
    static const char *disposiciones[] = {"/SinglePage", "/OneColumn", "/TwoColumnLeft", "/TwoColumnRight"};
    static const char *modos[] = {"/UseNone", "/UseOutlines", "/UseThumbs", "/FullScreen"};
    // 0 writes nothing, so an entry the document already has stays as it is; values outside 1 to 3
    // are ignored in the same way, here and for the page mode.
    if (o.disposicionPagina > 0 && o.disposicionPagina < 4)
        raiz.replaceKey("/PageLayout", QPDFObjectHandle::newName(disposiciones[o.disposicionPagina]));
    if (o.modoPagina > 0 && o.modoPagina < 4)
        raiz.replaceKey("/PageMode", QPDFObjectHandle::newName(modos[o.modoPagina]));
    if (o.ocultaMenu || o.ocultaBarra || o.ocultaVentana) {
        // The new dictionary takes the place of the whole /ViewerPreferences entry, and all three
        // keys are written even when just one is asked for.
        QPDFObjectHandle pref = QPDFObjectHandle::newDictionary();
        pref.replaceKey("/HideMenubar", QPDFObjectHandle::newBool(o.ocultaMenu));
        pref.replaceKey("/HideToolbar", QPDFObjectHandle::newBool(o.ocultaBarra));
        pref.replaceKey("/HideWindowUI", QPDFObjectHandle::newBool(o.ocultaVentana));
        raiz.replaceKey("/ViewerPreferences", pref);
    }
    // This range check guards the table lookup in documentoPdfTransicion, which does none of its
    // own.
    if (o.efectoTransicion > 0 && o.efectoTransicion <= 16) {
        for (QPDFPageObjectHelper &pagina : QPDFPageDocumentHelper(pdf).getAllPages())
            pagina.getObjectHandle().replaceKey(
                "/Trans", documentoPdfTransicion(o.efectoTransicion, o.duracionTransicion));
    }
    QPDFWriter w(pdf);
    // The result goes to a buffer in memory, which can be fetched only after write().
    w.setOutputMemory();
    w.setCompressStreams(o.compresion);
    if (o.compresion && o.nivelCompresion != 2) {
        // A level other than the default has the streams compressed again at it; the default
        // keeps the compression the document was written with.
        static const int niveles[] = {1, 6};
        // Level 0 gives zlib level 1 and level 1 gives 6; qBound keeps a stray value such as 5 on
        // the last entry. The setting is static in qpdf, so it belongs to the process and not to
        // this writer.
        Pl_Flate::setCompressionLevel(niveles[qBound(0, o.nivelCompresion, 1)]);
        // qpdf otherwise copies streams that are already Flate-compressed, and the new level would
        // not reach them.
        w.setRecompressFlate(true);
    }
    if (o.cifrado) {
        const std::string usuario = o.claveUsuario.toStdString();
        // An empty owner password would let anyone lift the permissions.
        const std::string dueno = (o.claveDueno.isEmpty() ? o.claveUsuario : o.claveDueno).toStdString();
        // permisos is a mask of bits: 5 is 1 + 4, which allows copying and printing and denies the
        // rest.
        const bool copia = (o.permisos & 1) != 0;
        const bool modifica = (o.permisos & 2) != 0;
        const bool imprime = (o.permisos & 4) != 0;
        const bool anota = (o.permisos & 8) != 0;
        const bool formas = (o.permisos & 16) != 0;
        const bool accesibilidad = (o.permisos & 32) != 0;
        const bool ensambla = (o.permisos & 64) != 0;
        const bool altaResolucion = (o.permisos & 128) != 0;
        if (o.aes128) {
            // Bit 128 only refines bit 4: without permission to print the result is qpdf_r3p_none
            // whatever the resolution. The last two arguments encrypt the metadata and choose AES.
            w.setR4EncryptionParametersInsecure(
                usuario.c_str(), dueno.c_str(), accesibilidad, copia, ensambla, anota, formas, modifica,
                imprime ? (altaResolucion ? qpdf_r3p_full : qpdf_r3p_low) : qpdf_r3p_none, true, true);
        } else {
            // The 40-bit scheme knows just these four permissions, so bits 16 to 128 have no
            // effect here.
            w.setR2EncryptionParametersInsecure(usuario.c_str(), dueno.c_str(), imprime, modifica, copia,
                                                anota);
        }
    }
    w.write();
    const std::shared_ptr<Buffer> salida = w.getBufferSharedPointer();
    return QByteArray(reinterpret_cast<const char *>(salida->getBuffer()), qsizetype(salida->getSize()));
}

// The fields are filled one after another, so when qpdf throws midway those already read keep
// their values while legible stays false. Callers should look at legible before the rest.
LecturaPdf leePdf(const QByteArray &bytes, const QString &clave)
{
    LecturaPdf l;
    try {
        QPDF pdf;
        pdf.setSuppressWarnings(true);
        const std::string c = clave.toStdString();
        pdf.processMemoryFile("documento.pdf", bytes.constData(), std::size_t(bytes.size()),
                              clave.isEmpty() ? nullptr : c.c_str());
        l.paginas = int(pdf.getAllPages().size());
        l.cifrado = pdf.isEncrypted();
        if (l.cifrado) {
            int r = 0, p = 0, v = 0;
            QPDF::encryption_method_e stream{}, string{}, file{};
            pdf.isEncrypted(r, p, v, stream, string, file);
            l.aes = stream == QPDF::e_aes;
        }
        l.permiteCopiar = pdf.allowExtractAll();
        l.permiteImprimir = pdf.allowPrintLowRes();
        l.permiteModificar = pdf.allowModifyOther();
        l.permiteAnotar = pdf.allowModifyAnnotation();
        QPDFObjectHandle modo = pdf.getRoot().getKey("/PageMode");
        // getKey gives a null object for a missing key, so modoPagina stays empty when the catalog
        // has no /PageMode.
        if (modo.isName())
            l.modoPagina = QString::fromStdString(modo.getName());
        std::vector<QPDFPageObjectHelper> paginas = QPDFPageDocumentHelper(pdf).getAllPages();
        if (!paginas.empty()) {
            QPDFObjectHandle t = paginas.front().getObjectHandle().getKey("/Trans");
            if (t.isDictionary() && t.getKey("/S").isName()) {
                l.transicion = QString::fromStdString(t.getKey("/S").getName());
                if (t.getKey("/D").isNumber())
                    l.duracionTransicion = t.getKey("/D").getNumericValue();
            }
        }
        // Read last, because warnings gather while the objects above are being parsed.
        l.advertencias = pdf.anyWarnings();
        l.legible = true;
    } catch (const std::exception &e) {
        l.error = QString::fromLocal8Bit(e.what());
    }
    return l;
}

} // namespace cardo

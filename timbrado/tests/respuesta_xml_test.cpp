/*
 * Checks two readers of service replies, one for messages and one for notices, through the small
 * objects they hand out. A reply is loaded once and its parts are then asked for by getters, and a
 * bad value can surface at that later step instead of at the load. The tables flatten each reply
 * into one line or an error text, covering missing parts, miscounted events, repeated ids and
 * input that has to be refused. A separate test holds a message longer than the reply it came
 * from.
 */
#include "timbrado/respuesta_xml.h"
#include "timbrado/respuesta_xml_avisos.h"

#include "foundation/error.h"

#include <gtest/gtest.h>

#include <functional>

namespace cardo {

namespace {

// The inserted body is not scanned again for markers, so a body may carry its own %1 for the
// caller to fill with a second arg, as the table of booleans does.
QString respuestaMensajes(const char *cuerpo)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><RESPUESTA>%1</RESPUESTA>")
        .arg(QString::fromUtf8(cuerpo));
}

// What a reply reads as, in one line, or the error it raises.
QString leeMensajes(const QString &texto, int verbo)
{
    try {
        // An Error raised by the load or by one of the getters further down ends in the same
        // catch, so the table does not say which step refused the reply.
        const RespuestaXML r = cargaRESPUESTA(texto);
        QString linea = QStringLiteral("eventos=%1 texto=[%2]")
                            .arg(hayEventosBitacora(r) ? QStringLiteral("si") : QStringLiteral("no"),
                                 getTextoBitacora(r));
        // No MENSAJE for the verb is a normal result, printed as "sin mensaje", and not an error.
        const std::optional<RespuestaMensaje> m = buscaMensajeVerbo(r, verbo);
        if (m) {
            // The arg calls run across both buttons: the one with three values takes the OK
            // address together with the CLOSE label and caption. Their order has to follow %1 to
            // %10.
            linea += QStringLiteral(" titulo=%1 tipo=%2 html=[%3] ok=%4/%5/%6/%7 close=%8/%9/%10")
                         .arg(m->titulo())
                         .arg(m->tipo())
                         .arg(m->html())
                         .arg(m->botonDialogoOK().label(), m->botonDialogoOK().caption())
                         .arg(m->botonDialogoOK().tipo())
                         .arg(m->botonDialogoOK().url(), m->botonDialogoCLOSE().label(),
                              m->botonDialogoCLOSE().caption())
                         .arg(m->botonDialogoCLOSE().tipo());
        } else {
            linea += QStringLiteral(" sin mensaje");
        }
        return linea;
    } catch (const Error &e) {
        return QStringLiteral("error: ") + e.message();
    }
}

} // namespace

// Cuantos limits the log text to that many events, as far as they were sent: 2 with three sent
// gives AB, and 5 with two sent also gives AB. With 0 there is no text and hayEventosBitacora is
// false, even though an event is present.
TEST(RespuestaXML, readsEachReplyOrRefusesIt)
{
    // A button's Tipo is narrower than the message's: 256 reads as 0 and 257 as 1, as if the low
    // byte alone were kept, while the message's own 258 stays 258. Absent buttons read as empty
    // texts and 0, which prints ok=//0/ close=//0.
    const struct
    {
        // EVENTO and HTML must hold plain text. The letter passes because CDATA turns its markup
        // into text, while the same kind of markup written as real elements is refused with the
        // element's name.
        const char *caso;
        // The oversized text is a good reply followed by kMaxCaracteres spaces. Blanks after the
        // root are legal XML, so it is the length that gets it refused.
        QString texto;
        const char *esperado; // the line, or the start of "error: ..."
    } casos[] = {
        {"a message for the verb",
         respuestaMensajes(
             "<BITACORA Cuantos=\"0\"/><RESULTADO TX_ID=\"7\" TX_STATUS=\"1\" Errores=\"false\"/>"
             "<SALIDA><MENSAJE VerboID=\"50004\" Tipo=\"1\" Titulo=\"Carta\" ErrorID=\"0\">"
             "<HTML><![CDATA[<p>Hola</p>]]></HTML>"
             "<BotonDialogoOK Label=\"Acepto\" Caption=\"Aceptar la carta\" Tipo=\"1\" URL=\"https://x/\"/>"
             "<BotonDialogoCLOSE Label=\"Cerrar\" Caption=\"No acepto\" Tipo=\"1\"/></MENSAJE></SALIDA>"),
         "eventos=no texto=[] titulo=Carta tipo=1 html=[<p>Hola</p>] ok=Acepto/Aceptar la carta/1/https://x/ "
         "close=Cerrar/No acepto/1"},
        {"the events counted, not those sent",
         respuestaMensajes("<BITACORA Cuantos=\"2\"><EVENTO Tipo=\"E\" ID=\"1\">A</EVENTO>"
                           "<EVENTO>B</EVENTO><EVENTO>C</EVENTO></BITACORA>"),
         "eventos=si texto=[AB] sin mensaje"},
        {"Cuantos 0 with events", respuestaMensajes("<BITACORA Cuantos=\"0\"><EVENTO>A</EVENTO></BITACORA>"),
         "eventos=no texto=[] sin mensaje"},
        {"more events counted than sent",
         respuestaMensajes("<BITACORA Cuantos=\"5\"><EVENTO>A</EVENTO><EVENTO>B</EVENTO></BITACORA>"),
         "eventos=si texto=[AB] sin mensaje"},
        {"a missing SALIDA", respuestaMensajes("<BITACORA Cuantos=\"0\"/><RESULTADO/>"),
         "eventos=no texto=[] sin mensaje"},
        {"no BITACORA at all", respuestaMensajes(""), "eventos=no texto=[] sin mensaje"},
        {"a repeated VerboID: the first",
         respuestaMensajes("<SALIDA><MENSAJE VerboID=\"1\" Titulo=\"Otro\"/>"
                           "<MENSAJE VerboID=\"50004\" Titulo=\"Primero\"/>"
                           "<MENSAJE VerboID=\"50004\" Titulo=\"Segundo\"/></SALIDA>"),
         "eventos=no texto=[] titulo=Primero tipo=0 html=[] ok=//0/ close=//0"},
        {"a button Tipo of 256 is absent, 257 present",
         respuestaMensajes(
             "<SALIDA><MENSAJE VerboID=\"50004\" Tipo=\"258\">"
             "<BotonDialogoOK Tipo=\"256\"/><BotonDialogoCLOSE Tipo=\"257\"/></MENSAJE></SALIDA>"),
         "eventos=no texto=[] titulo= tipo=258 html=[] ok=//0/ close=//1"},
        {"malformed XML", QStringLiteral("<RESPUESTA><BITACORA></RESPUESTA>"),
         "error: El texto XML no es válido"},
        {"not XML at all", QStringLiteral("Service Unavailable"), "error: El texto XML no es válido"},
        {"an empty answer", QString(), "error: El texto XML no es válido"},
        {"a wrong root", QStringLiteral("<RESPUESTAS><BITACORA Cuantos=\"1\"/></RESPUESTAS>"),
         "error: La respuesta del Sistema de Timbrado no es un documento RESPUESTA"},
        {"a bad Cuantos", respuestaMensajes("<BITACORA Cuantos=\"x\"/>"), "error: 'x' no es un valor entero"},
        {"a bad VerboID", respuestaMensajes("<SALIDA><MENSAJE VerboID=\"5OOO4\"/></SALIDA>"),
         "error: '5OOO4' no es un valor entero"},
        {"an event holding elements",
         respuestaMensajes("<BITACORA Cuantos=\"1\"><EVENTO><B>x</B></EVENTO></BITACORA>"),
         "error: El elemento EVENTO de la respuesta del Sistema de Timbrado contiene elementos"},
        {"HTML holding elements",
         respuestaMensajes("<SALIDA><MENSAJE VerboID=\"50004\"><HTML><p>x</p></HTML></MENSAJE></SALIDA>"),
         "error: El elemento HTML de la respuesta del Sistema de Timbrado contiene elementos"},
        {"a declared external entity",
         QStringLiteral(
             "<?xml version=\"1.0\"?><!DOCTYPE RESPUESTA [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
             "<RESPUESTA><BITACORA Cuantos=\"1\"><EVENTO>&x;</EVENTO></BITACORA></RESPUESTA>"),
         "error: El texto XML no es válido"},
        {"an oversized answer",
         respuestaMensajes("<BITACORA Cuantos=\"0\"/>") +
             QString(NodoRespuestaXML::kMaxCaracteres, QLatin1Char(' ')),
         "error: La respuesta del Sistema de Timbrado es demasiado grande"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // Every case asks for verb 50004. When two messages carry it the first wins, and the bad
        // VerboID looks like it but has letters O where the zeros should be, so it fails to
        // convert instead of merely not matching.
        const QString leido = leeMensajes(c.texto, 50004);
        const QString esperado = QString::fromUtf8(c.esperado);
        // An expected error is compared by its start, leaving the rest of the message open, but a
        // reading has to match in full.
        if (esperado.startsWith(QLatin1String("error: "))) {
            EXPECT_TRUE(leido.startsWith(esperado)) << leido.toStdString();
        } else {
            EXPECT_EQ(leido, esperado);
        }
    }
}

TEST(RespuestaXML, readsTheOutcomeAndTheAddresses)
{
    const RespuestaXML r = cargaRESPUESTA(respuestaMensajes(
        "<RESULTADO TX_ID=\"-12\" TX_STATUS=\"2\" Errores=\"TRUE\"/>"
        "<SALIDA><URL><DESPACHO>https://d/</DESPACHO><CLIENTE>https://c/</CLIENTE></URL></SALIDA>"));
    EXPECT_EQ(r.resultado().txId(), -12);
    EXPECT_EQ(r.resultado().txStatus(), 2);
    EXPECT_TRUE(r.resultado().errores());
    EXPECT_EQ(r.salida().url().despacho(), QStringLiteral("https://d/"));
    EXPECT_EQ(r.salida().url().cliente(), QStringLiteral("https://c/"));

    // Errores takes the words in upper or lower case and also integers, where anything but 0 is
    // true, so -3 is true. "si" and an empty value raise here, although leeRespuestaTimbrado reads
    // "si" as errors, and a missing attribute is false.
    const struct
    {
        const char *valor;
        std::optional<bool> errores; // none: a conversion error
    } booleanos[] = {{"false", false}, {"False", false},     {"0", false},      {"1", true},
                     {"-3", true},     {"si", std::nullopt}, {"", std::nullopt}};
    for (const auto &b : booleanos) {
        SCOPED_TRACE(b.valor);
        // The load accepts the bad values too: "si" raises in errores() below, not here. Code that
        // guards just the load would miss it.
        const RespuestaXML x =
            cargaRESPUESTA(respuestaMensajes("<RESULTADO Errores=\"%1\"/>").arg(QString::fromUtf8(b.valor)));
        if (b.errores) {
            EXPECT_EQ(x.resultado().errores(), *b.errores);
        } else {
            EXPECT_THROW(x.resultado().errores(), ConversionError);
        }
    }
    EXPECT_FALSE(cargaRESPUESTA(respuestaMensajes("<RESULTADO/>")).resultado().errores()) << "absent";
}

// A message must keep the parsed document alive by itself. The reply is destroyed at the inner
// closing brace and the title is read after that; a dangling view might still return the right
// text by chance, hence the mention of sanitizers.
TEST(RespuestaXML, aViewKeepsItsDocument)
{
    std::optional<RespuestaMensaje> mensaje;
    {
        const RespuestaXML r =
            cargaRESPUESTA(respuestaMensajes("<SALIDA><MENSAJE VerboID=\"3\" Titulo=\"Queda\"/></SALIDA>"));
        mensaje = buscaMensajeVerbo(r, 3);
    }
    ASSERT_TRUE(mensaje);
    EXPECT_EQ(mensaje->titulo(), QStringLiteral("Queda")) << "read after the reply went (sanitizers)";
}

// AVISOS sits directly under RESPUESTA here, not in SALIDA as in stamping answers, and a notice of
// type 1 is kept and not skipped. A notice prints as type, AviCteID, class, summary, detail and
// address, with missing numbers as 0, so the second one starts 1:0:0:: in the last case.
TEST(RespuestaXMLAvisos, readsTheNoticesInOrder)
{
    const struct
    {
        const char *caso;
        const char *cuerpo;
        const char *esperado;
    } casos[] = {
        {"nothing", "<BITACORA Cuantos=\"0\"/><AVISOS/>", "no [] "},
        {"no AVISOS", "<BITACORA Cuantos=\"0\"/>", "no [] "},
        {"log events", "<BITACORA Cuantos=\"2\"><EVENTO>A</EVENTO><EVENTO>B</EVENTO></BITACORA>", "si [AB] "},
        {"more counted than sent", "<BITACORA Cuantos=\"3\"><EVENTO>A</EVENTO></BITACORA>", "si [A] "},
        {"two notices, the second the certificate's",
         "<AVISOS><AVISO AviCteID=\"4\" TipoAvisoClase=\"2\" AvisoResumen=\"r\" AvisoDetalle=\"d\" "
         "AvisoURL=\"u\" TipoAvisoID=\"3\"/><AVISO TipoAvisoID=\"1\" AvisoDetalle=\"vence 31/12/2026\" "
         "AvisoURL=\"https://csd/\"/></AVISOS>",
         "no [] 3:4:2:r:d:u|1:0:0::vence 31/12/2026:https://csd/|"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        const RespuestaXMLAvisos r = cargaRESPUESTAAvisos(respuestaMensajes(c.cuerpo));
        QString linea = QStringLiteral("%1 [%2] ")
                            .arg(hayEventosBitacoraAvisos(r) ? QStringLiteral("si") : QStringLiteral("no"),
                                 getTextoBitacoraAvisos(r));
        // count() is 0 for an empty AVISOS and for none at all, so the loop needs no check that
        // the element exists.
        for (int i = 0; i < r.avisos().count(); ++i) {
            const RespuestaAviso a = r.avisos().aviso(i);
            linea += QStringLiteral("%1:%2:%3:%4:%5:%6|")
                         .arg(a.tipoAvisoId())
                         .arg(a.aviCteId())
                         .arg(a.tipoAvisoClase())
                         .arg(a.avisoResumen(), a.avisoDetalle(), a.avisoUrl());
        }
        EXPECT_EQ(linea, QString::fromUtf8(c.esperado));
    }

    const RespuestaXMLAvisos malo =
        cargaRESPUESTAAvisos(respuestaMensajes("<AVISOS><AVISO TipoAvisoID=\"uno\"/></AVISOS>"));
    EXPECT_THROW(malo.avisos().aviso(0).tipoAvisoId(), ConversionError);
    // With a single notice, index 1 is the first past the end, and it raises instead of giving an
    // empty notice.
    EXPECT_THROW(malo.avisos().aviso(1), Error);
    EXPECT_THROW(cargaRESPUESTAAvisos(QStringLiteral("<AVISOS/>")), Error);
}

} // namespace cardo

-- The users subscribed to the company's reports: how often the sending service e-mails each one
-- the report (SU_FRECUEN), what it sends (SU_ENVIAR) and what it does when the report has no data
-- (SU_VACIO).

CREATE TABLE SUSCRIP (
    US_CODIGO INTEGER NOT NULL,
    RE_CODIGO INTEGER NOT NULL REFERENCES REPORTE (RE_CODIGO) ON DELETE CASCADE,
    SU_FRECUEN SMALLINT NOT NULL DEFAULT 0,
    SU_ENVIAR SMALLINT NOT NULL DEFAULT 0,
    SU_VACIO SMALLINT NOT NULL DEFAULT 0,
    PRIMARY KEY (US_CODIGO, RE_CODIGO)
);

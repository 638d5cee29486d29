-- The biometric registrations of the company's employees and inviters: one identifier per
-- person, unique in the company, as the terminals know it; the identifiers are handed out in
-- sequence and a freed one is never handed out again (its fingerprints could still be in a
-- terminal). The fingerprints enrolled under a person.

CREATE TABLE BIO_SECUENCIA (
    BS_CODIGO INTEGER NOT NULL PRIMARY KEY,
    BS_ULTIMO INTEGER NOT NULL
);

INSERT INTO BIO_SECUENCIA (BS_CODIGO, BS_ULTIMO) VALUES (1, 0);

CREATE TABLE EMP_BIO (
    CB_CODIGO INTEGER NOT NULL,
    IV_CODIGO INTEGER NOT NULL,
    ID_NUMERO INTEGER NOT NULL UNIQUE,
    GP_CODIGO VARCHAR(6) NOT NULL,
    PRIMARY KEY (CB_CODIGO, IV_CODIGO)
);

CREATE TABLE HUELLAGTI (
    HU_FOLIO INTEGER NOT NULL PRIMARY KEY,
    CB_CODIGO INTEGER NOT NULL,
    IV_CODIGO INTEGER NOT NULL,
    US_CODIGO INTEGER NOT NULL,
    HU_TIPO INTEGER NOT NULL,
    HU_INDICE INTEGER NOT NULL,
    HU_HUELLA BLOB
);

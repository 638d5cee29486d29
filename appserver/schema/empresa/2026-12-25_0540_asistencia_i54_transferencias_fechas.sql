-- The dates of a transfer's capture (or last change) and of its status.
ALTER TABLE TRANSFER ADD COLUMN TR_FECHA DATE;
ALTER TABLE TRANSFER ADD COLUMN TR_FEC_APR DATE;

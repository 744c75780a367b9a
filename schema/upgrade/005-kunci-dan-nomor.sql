-- The lock rows that serialise numbering and long jobs (with the lease of a job run once at a
-- time), the number counters, and the posting run's lock row.
CREATE TABLE IF NOT EXISTS qoSYLock (
  NamaLock       VARCHAR(100) NOT NULL,
  Dipakai        BIGINT       NOT NULL DEFAULT 0,
  PRIMARY KEY (NamaLock)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_uca1400_ai_ci;
ALTER TABLE qoSYLock
  ADD COLUMN IF NOT EXISTS Pemegang VARCHAR(100) NOT NULL DEFAULT '' AFTER Dipakai,
  ADD COLUMN IF NOT EXISTS BerlakuSampai DATETIME NULL DEFAULT NULL AFTER Pemegang,
  ADD COLUMN IF NOT EXISTS Catatan VARCHAR(100) NOT NULL DEFAULT '' AFTER BerlakuSampai;
INSERT IGNORE INTO qoSYLock (NamaLock) VALUES ('posting');

CREATE TABLE IF NOT EXISTS qoSYCounter (
  Tabel     VARCHAR(64)  NOT NULL,
  Awalan    VARCHAR(100) NOT NULL DEFAULT '',
  Nomor     BIGINT       NOT NULL DEFAULT 0,
  Tarikan   BIGINT       NOT NULL DEFAULT 0,
  PRIMARY KEY (Tabel, Awalan)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_uca1400_ai_ci;

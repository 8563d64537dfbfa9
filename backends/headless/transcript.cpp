// The headless transcript.

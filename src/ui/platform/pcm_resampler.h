#pragma once

#include <QByteArray>
#include <QList>
#include <QVector>

namespace solmek {

// The layouts an audio input may hand out, interleaved.
enum class PcmSampleFormat { uint8, int16, int32, float32 };

// Turns an input's native PCM into what dictation streams: 16 kHz, one channel, signed 16-bit
// little-endian. Channels are averaged and the rate changed by linear interpolation; the
// position carries across calls, so chunks of any size give the same output as one whole
// buffer. Pure computation, no device.
class PcmResampler {
public:
    static constexpr int outputRate = 16000;

    PcmResampler(int inputRate, int channelCount, PcmSampleFormat format);

    // The converted samples that `input` completes; a partial frame waits for the next call.
    QByteArray process(const QByteArray &input);

    // Bytes of one input frame (all channels).
    int frameBytes() const;

private:
    float sampleAt(const char *frame, int channel) const;

    int m_inputRate;
    int m_channels;
    PcmSampleFormat m_format;
    double m_step;
    double m_position = 0.0;  // in input frames, from the start of m_pending
    QVector<float> m_pending; // mono frames not yet passed
    QByteArray m_partialFrame;
};

// Cuts a stream into chunks of a fixed byte count (100 ms of 16 kHz mono 16-bit is 3200).
class PcmChunker {
public:
    explicit PcmChunker(int chunkBytes = 3200) : m_chunkBytes(chunkBytes) {}

    // Every whole chunk the input completes; the rest waits.
    QList<QByteArray> push(const QByteArray &input);
    void clear() { m_buffer.clear(); }

private:
    int m_chunkBytes;
    QByteArray m_buffer;
};

} // namespace solmek

/*
 * Drives one client socket with asio's async calls. It reads a 4-byte length header, then a body
 * of that length, and parses the body and hands it to the listener before it reads the next
 * header, so only one read is ever outstanding. Sends are framed and queued, with one write in
 * flight at a time. Every handler holds a shared_ptr to this object, so the object outlives its
 * pending operations. Each handler returns early once close() has cleared `open`; close() runs
 * once and ends with onClosed.
 */
#include "Connection.h"

Connection::Connection(asio::ip::tcp::socket socket, const Limits& limits)
    : socket(std::move(socket)), idleTimer(this->socket.get_executor()), limits(limits) {
    asio::error_code error;
    // remote_endpoint fails when the peer has already gone. The error-code overload keeps this
    // from throwing, and both names fall back to "unknown".
    auto endpoint = this->socket.remote_endpoint(error);
    if (!error) {
        address = endpoint.address().to_string();
        peer = address + ":" + std::to_string(endpoint.port());
    } else {
        address = peer = "unknown";
    }
}

void Connection::start(ConnectionListener& newListener) {
    listener = &newListener;
    open = true;
    asio::error_code ignored;
    socket.set_option(asio::ip::tcp::no_delay(true), ignored);
    restartIdleTimer();
    readHeader();
}

void Connection::readHeader() {
    auto self = shared_from_this();
    asio::async_read(socket, asio::buffer(header), [this, self](const asio::error_code& error, std::size_t) {
        if (!open) return;
        if (error) {
            close(error == asio::error::eof ? "closed by the client" : "read failed: " + error.message());
            return;
        }
        const std::uint32_t length = framing::readLength(header);
        // This is checked before body is resized, so a header alone can never make the server
        // allocate more than maxFrameBytes.
        if (length > limits.maxFrameBytes) {
            close("frame of " + std::to_string(length) + " bytes is over the limit");
            return;
        }
        readBody(length);
    });
}

void Connection::readBody(std::size_t length) {
    body.resize(length);
    auto self = shared_from_this();
    asio::async_read(socket, asio::buffer(body), [this, self](const asio::error_code& error, std::size_t) {
        if (!open) return;
        if (error) {
            close("read failed: " + error.message());
            return;
        }
        deliver();
    });
}

void Connection::deliver() {
    auto message = protocol::readClientMessage(framing::toPacket(body));
    if (!message) {
        close("malformed or unknown message");
        return;
    }
    // Only a message that parsed resets the idle timer; outgoing traffic does not count as
    // activity.
    restartIdleTimer();
    // Keeps this object alive through onMessage, which may drop the listener's reference to it.
    auto self = shared_from_this();
    listener->onMessage(*message);
    if (open) readHeader();
}

void Connection::send(const sf::Packet& packet) {
    if (!open) return;
    auto frame = framing::encode(packet);
    if (queuedBytes + frame.size() > limits.maxQueuedBytes) {
        close("not reading its messages");
        return;
    }
    queuedBytes += frame.size();
    outgoing.push_back(std::move(frame));
    // Only the send that finds the queue empty starts a write. Later frames are taken up by the
    // write handler's chain.
    if (outgoing.size() == 1) writeNext();
}

void Connection::writeNext() {
    auto self = shared_from_this();
    asio::async_write(socket, asio::buffer(outgoing.front()), [this, self](const asio::error_code& error, std::size_t) {
        if (!open) return;
        if (error) {
            close("write failed: " + error.message());
            return;
        }
        queuedBytes -= outgoing.front().size();
        outgoing.pop_front();
        if (!outgoing.empty()) writeNext();
    });
}

void Connection::restartIdleTimer() {
    idleTimer.expires_after(limits.idleTimeout);
    auto self = shared_from_this();
    // expires_after cancels the previous wait, whose handler then gets operation_aborted and does
    // nothing, so only the latest wait can close the connection.
    idleTimer.async_wait([this, self](const asio::error_code& error) {
        if (!error && open) close("silent for too long");
    });
}

void Connection::close(const std::string& reason) {
    if (!open) return;
    open = false;
    auto self = shared_from_this(); // the listener may drop its reference to us
    asio::error_code ignored;
    socket.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    socket.close(ignored);
    idleTimer.cancel();
    outgoing.clear();
    queuedBytes = 0;
    listener->onClosed(reason);
}
